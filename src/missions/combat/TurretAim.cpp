#include "missions/combat/TurretAim.h"

#include <algorithm>
#include <cmath>

#include "missions/combat/ShellImpact.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"

namespace dig {

namespace {
bool partOf(const Transform* t, const GameObject* root) {
    for (; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

float turnTowards(float from, float to, float step) {
    float d = std::remainder(to - from, 360.0f);
    return from + std::clamp(d, -step, step);
}
}  // namespace

void TurretAim::lateUpdate() {
    Camera* cam = aimCamera.get();
    Transform* tur = turret.get();
    if (!cam || !tur) return;
    const Transform& ct = cam->transform();
    const Ray ray{ct.position(), ct.forward()};
    aimPoint = ray.point(aimDistance);
    const GameObject* own = &transform().root()->gameObject();
    for (const RaycastHit& hit : Physics::raycastAll(ray, aimDistance, false)) {
        Transform* ht = hit.transform();
        if (!ht || partOf(ht, own) || ht->gameObject().getComponent<ShellImpact>()) continue;
        aimPoint = hit.point;
        break;
    }
    const float dt = Time::deltaTime();
    const Transform* parent = tur->parent();
    const Quat parentRot = parent ? parent->rotation() : Quat::identity();
    const Vec3 local = parentRot.inverse() * (aimPoint - tur->position());
    const float wantYaw = std::atan2(local.x, local.z) * kRad2Deg;
    const Vec3 e = tur->localEulerAngles();
    tur->setLocalEulerAngles(Vec3{e.x, turnTowards(e.y, wantYaw, turnSpeed * dt), e.z});
    if (Transform* b = barrel.get()) {
        const Vec3 v = tur->rotation().inverse() * (aimPoint - b->position());
        const float want = std::clamp(std::atan2(v.y, std::hypot(v.x, v.z)) * kRad2Deg,
                                      minElevation, maxElevation);
        const float now = -std::remainder(b->localEulerAngles().x, 360.0f);
        const float next = now + std::clamp(want - now, -raiseSpeed * dt, raiseSpeed * dt);
        b->setLocalEulerAngles(Vec3{-next, 0, 0});
    }
}

void TurretAim::describe(TypeBuilder<TurretAim>& t) {
    t.field("turret", &TurretAim::turret)
        .field("barrel", &TurretAim::barrel)
        .field("aimCamera", &TurretAim::aimCamera)
        .field("turnSpeed", &TurretAim::turnSpeed)
        .field("raiseSpeed", &TurretAim::raiseSpeed)
        .field("minElevation", &TurretAim::minElevation)
        .field("maxElevation", &TurretAim::maxElevation)
        .field("aimDistance", &TurretAim::aimDistance)
        .field("aimPoint", &TurretAim::aimPoint);
}

}  // namespace dig
