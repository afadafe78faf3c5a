/*
 * Pulses an object's scale with an eased wave. onEnable captures the scale that update multiplies
 * afresh each frame, so the pulse never accumulates, and onDisable writes it back.
 */
#include "platform/anim/tween_scale.h"

#include <cmath>

#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"

namespace dig {

void TweenScale::onEnable() {
    base_ = transform().localScale();
    time_ = 0;
    active_ = true;
}

void TweenScale::onDisable() {
    if (!active_) return;
    active_ = false;
    transform().setLocalScale(base_);
}

void TweenScale::update() {
    if (duration <= 0) return;
    time_ += Time::deltaTime();
    // Smooth there-and-back: 0 -> 1 -> 0 over two durations.
    float u = std::fmod(time_, 2 * duration) / duration;
    // With duration 0.4, a time of 0.6 gives u = 1.5 and k = 0.5, which the easing leaves at 0.5:
    // halfway back.
    float k = u <= 1 ? u : 2 - u;
    k = k * k * (3 - 2 * k);
    Vec3 f = lerp(from, to, k);
    transform().setLocalScale(scale(base_, f));
}

void TweenScale::describe(TypeBuilder<TweenScale>& t) {
    t.property<bool>(
         "enabled", [](TweenScale& x) { return x.enabled(); },
         [](TweenScale& x, const bool& on) { x.setEnabled(on); })
        .field("from", &TweenScale::from)
        .field("to", &TweenScale::to)
        .field("duration", &TweenScale::duration);
}

}  // namespace dig
