/*
 * Finds the point the camera looks at, then turns the turret and tilts the barrel towards it by
 * limited steps. The order matters: the aim point is settled first, the turret yaws next, and the
 * barrel's elevation is then measured in the turret's new frame.
 */
#include "missions/combat/TurretAim.h"

#include <algorithm>
#include <cmath>

#include "missions/combat/gun_aim.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"

namespace dig {

void TurretAim::lateUpdate() {
    Camera* cam = aimCamera.get();
    Transform* tur = turret.get();
    if (!cam || !tur) return;
    const Transform& ct = cam->transform();
    const Ray ray{ct.position(), ct.forward()};
    aimPoint = ray.point(aimDistance);
    // The root object is passed so that the tank's own parts do not stop the sight line.
    if (const auto hit = aim::firstHit(ray, aimDistance, &transform().root()->gameObject()))
        aimPoint = hit->point;
    const float dt = Time::deltaTime();
    aim::turnTowards(*tur, aimPoint, turnSpeed * dt);
    if (Transform* b = barrel.get()) {
        const float want =
            std::clamp(aim::elevationTo(*tur, *b, aimPoint), minElevation, maxElevation);
        // A positive X rotation dips the barrel, hence the minus sign. The remainder brings a
        // stored 350 to -10, which reads as 10 degrees of elevation.
        const float now = -std::remainder(b->localEulerAngles().x, 360.0f);
        // At 40 degrees per second, a frame of 0.02 s allows 0.8 degrees.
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
