// The gun laying the enemies' guns (`EnemyGun`) and the player's turret (`TurretAim`) share:
// what a sight line meets, the turret turned towards a point and the barrel's rise to it.
#pragma once

#include <optional>

#include "platform/engine/math.h"
#include "platform/physics/physics.h"

namespace dig {

class GameObject;
class Transform;

namespace aim {

// Whether `t` is `root`'s transform or one under it.
bool partOf(const Transform* t, const GameObject* root);

// The first thing the ray meets within `distance`, passing over the parts of `own` and the
// shells in flight; none when the way is clear.
std::optional<RaycastHit> firstHit(const Ray& ray, float distance, const GameObject* own);

// Turns the turret about its up axis (its yaw in its parent's space) towards `point` by at
// most `step` degrees, the short way round.
void turnTowards(Transform& turret, Vec3 point, float step);

// The barrel's rise to `point` in degrees (below zero: a dip), in the turret's frame.
float elevationTo(const Transform& turret, const Transform& barrel, Vec3 point);

}  // namespace aim
}  // namespace dig
