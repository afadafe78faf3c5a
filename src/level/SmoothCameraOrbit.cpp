/*
 * Turns the camera's starting offset and rotation about the target by one yaw. That yaw comes from
 * the total time, not from steps added up, so no error gathers, and the target's position is read
 * each frame.
 */
#include "level/SmoothCameraOrbit.h"

#include <cmath>

#include "platform/engine/game_time.h"

namespace dig {

void SmoothCameraOrbit::start() {
    Transform* t = target.get();
    if (!t) return;
    offset_ = transform().position() - t->position();
    rotation_ = transform().rotation();
    ready_ = true;
}

float SmoothCameraOrbit::yawAt(double seconds) const {
    if (sweep <= 0) return static_cast<float>(speed * seconds);
    // A sine swing whose speed at the middle is `speed`.
    return sweep * static_cast<float>(std::sin(seconds * speed / sweep));
}

void SmoothCameraOrbit::lateUpdate() {
    Transform* t = target.get();
    if (!ready_ || !t) return;
    clock_ += Time::unscaledDeltaTime();
    const Quat turn = Quat::angleAxis(yawAt(clock_), Vec3::up());
    transform().setPositionAndRotation(t->position() + turn * offset_, turn * rotation_);
}

void SmoothCameraOrbit::describe(TypeBuilder<SmoothCameraOrbit>& t) {
    t.field("target", &SmoothCameraOrbit::target)
        .field("speed", &SmoothCameraOrbit::speed)
        .field("sweep", &SmoothCameraOrbit::sweep);
}

}  // namespace dig
