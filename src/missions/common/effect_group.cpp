/*
 * Turns particle emission on or off for an object and its direct children, keeping the null checks
 * in the two helpers so that setEffectGroup can pass its argument straight on.
 */
#include "missions/common/effect_group.h"

#include "platform/anim/particle_system.h"
#include "platform/engine/game_object.h"

namespace dig {

void setOwnEmission(GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* ps = obj->getComponent<ParticleSystem>()) ps->setEmission(on);
}

void setChildrenEmission(GameObject* group, bool on) {
    if (!group) return;
    for (GameObject* child : group->childObjects())
        setOwnEmission(child, on);
}

void setEffectGroup(GameObject* group, bool on) {
    setOwnEmission(group, on);
    setChildrenEmission(group, on);
}

}  // namespace dig
