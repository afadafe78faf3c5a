#include "missions/crane/HookSwing.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"

namespace dig {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kSubStep = 1.0f / 120.0f;  // keeps the swing steady at any frame rate

float horizontalLength(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}
}  // namespace

void HookSwing::start() {
    lastTip_ = transform().position();
    tipVelocity_ = {};
    primed_ = false;
    pose();
}

void HookSwing::lateUpdate() {
    const float dt = Time::deltaTime();
    const Vec3 tip = transform().position();
    if (dt <= 0) {  // paused: the hook hangs as it was
        pose();
        return;
    }
    Vec3 velocity = (tip - lastTip_) * (1 / dt);
    Vec3 push{};
    if (horizontalLength(tip - lastTip_) > jumpDistance) {
        velocity = {};  // set down elsewhere (parked, reset): no swing from the jump
    } else if (primed_) {
        push = (velocity - tipVelocity_) * (1 / dt);
        push.y = 0;
        const float len = horizontalLength(push);
        if (len > maxPush) push = push * (maxPush / len);
    }
    primed_ = true;
    lastTip_ = tip;
    tipVelocity_ = velocity;

    // A pendulum for small swings: pulled back to the plumb line, pushed against the tip's
    // acceleration, slowed by the air.
    const float k = kGravity / std::max(0.5f, ropeLength);
    const float reach = ropeLength * std::sin(maxAngle * 3.14159265f / 180);
    for (float left = dt; left > 1e-6f; left -= kSubStep) {
        const float h = std::min(kSubStep, left);
        Vec3 accel = offset * -k - push - swingVelocity * damping;
        accel.y = 0;
        swingVelocity = swingVelocity + accel * h;
        offset = offset + swingVelocity * h;
        offset.y = 0;
        const float len = horizontalLength(offset);
        if (len > reach) {  // the cable's limit: no swing past it
            offset = offset * (reach / len);
            swingVelocity = {};
        }
    }
    pose();
}

// Straight down along the cable to the weight, turned with the parent's heading.
void HookSwing::pose() {
    Vec3 heading{0, 0, 1};
    if (Transform* parent = transform().parent()) heading = parent->forward();
    heading.y = 0;
    if (horizontalLength(heading) < 1e-4f) heading = {0, 0, 1};
    const Quat yaw = Quat::lookRotation(normalize(heading));
    const float down = std::sqrt(
        std::max(0.0f, ropeLength * ropeLength - offset.x * offset.x - offset.z * offset.z));
    const Vec3 cable = normalize(Vec3{offset.x, -down, offset.z});
    transform().setRotation(Quat::fromToRotation({0, -1, 0}, cable) * yaw);
}

void HookSwing::describe(TypeBuilder<HookSwing>& t) {
    t.field("ropeLength", &HookSwing::ropeLength);
    t.field("damping", &HookSwing::damping);
    t.field("maxAngle", &HookSwing::maxAngle);
    t.field("maxPush", &HookSwing::maxPush);
    t.field("jumpDistance", &HookSwing::jumpDistance);
    t.field("offset", &HookSwing::offset);
    t.field("swingVelocity", &HookSwing::swingVelocity);
}

}  // namespace dig
