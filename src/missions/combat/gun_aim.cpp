/*
 * Works out what a sight line meets and the angles that lay a gun on a point. The helpers keep no
 * state, and only turnTowards() changes a transform.
 */
#include "missions/combat/gun_aim.h"

#include <algorithm>
#include <cmath>

#include "missions/combat/ShellImpact.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace dig::aim {

bool partOf(const Transform* t, const GameObject* root) {
    for (; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

std::optional<RaycastHit> firstHit(const Ray& ray, float distance, const GameObject* own) {
    // The loop does not compare distances, so it relies on the hits arriving nearest first.
    for (const RaycastHit& hit : Physics::raycastAll(ray, distance, false)) {
        Transform* ht = hit.transform();
        if (!ht || partOf(ht, own) || ht->gameObject().getComponent<ShellImpact>()) continue;
        return hit;
    }
    return std::nullopt;
}

void turnTowards(Transform& turret, Vec3 point, float step) {
    const Transform* parent = turret.parent();
    const Quat parentRot = parent ? parent->rotation() : Quat::identity();
    // The direction is taken into the parent's space because the yaw is written as a local angle;
    // this keeps it right on a tilted or turned hull.
    const Vec3 local = parentRot.inverse() * (point - turret.position());
    const float wantYaw = std::atan2(local.x, local.z) * kRad2Deg;
    const Vec3 e = turret.localEulerAngles();
    // The remainder lies between -180 and 180: from 170 to -170 the difference is -340, which
    // becomes 20. `step` must not be negative.
    const float d = std::remainder(wantYaw - e.y, 360.0f);
    turret.setLocalEulerAngles(Vec3{e.x, e.y + std::clamp(d, -step, step), e.z});
}

float elevationTo(const Transform& turret, const Transform& barrel, Vec3 point) {
    const Vec3 v = turret.rotation().inverse() * (point - barrel.position());
    // Using the whole horizontal distance makes the result independent of how far the turret still
    // has to turn: 10 up at 10 away is 45 degrees.
    return std::atan2(v.y, std::hypot(v.x, v.z)) * kRad2Deg;
}

}  // namespace dig::aim
