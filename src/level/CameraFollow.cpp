/*
 * Eases from the camera's own current heading and height, so the transform is the whole memory of
 * the motion.
 */
#include "level/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_time.h"

namespace dig {

void CameraFollow::lateUpdate() {
    Transform* tgt = target.get();
    if (!tgt) return;
    Transform& cam = transform();
    const float dt = Time::deltaTime();
    const float wantedHeading = tgt->eulerAngles().y + static_cast<float>(angle);
    const float wantedHeight = tgt->position().y + height;
    const float heading = lerpAngle(cam.eulerAngles().y, wantedHeading, rotationDamping * dt);
    // The clamp stops an overshoot on a long frame: at damping 2 a dt of 0.1 closes 20% of the
    // gap, and 0.5 or more closes it fully.
    const float y = cam.position().y +
                    (wantedHeight - cam.position().y) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    const Vec3 back{std::sin(heading * kDeg2Rad), 0, std::cos(heading * kDeg2Rad)};
    Vec3 p = tgt->position() - back * distance;
    p.y = y;
    cam.setPosition(p);
    // Comes after the move because the direction depends on the new position; the next frame reads
    // the yaw back as its starting heading.
    cam.lookAt(tgt->position());
}

void CameraFollow::describe(TypeBuilder<CameraFollow>& t) {
    t.field("target", &CameraFollow::target)
        .field("distance", &CameraFollow::distance)
        .field("height", &CameraFollow::height)
        .field("heightDamping", &CameraFollow::heightDamping)
        .field("rotationDamping", &CameraFollow::rotationDamping)
        .field("angle", &CameraFollow::angle);
}

}  // namespace dig
