// Effect groups of the drill and rock sequences: an object with a particle system whose direct
// children carry particle systems too. Switching a group sets emission on the object's own
// system, then on each direct child's in child order; grandchildren are left alone. Absent
// objects and objects without a system are skipped.
#pragma once

namespace dig {

class GameObject;

void setOwnEmission(GameObject* obj, bool on);
void setChildrenEmission(GameObject* group, bool on);
void setEffectGroup(GameObject* group, bool on);

}  // namespace dig
