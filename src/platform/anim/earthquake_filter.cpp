/*
 * Shakes a transform for the picture and puts it back afterwards. applyShake saves the pose, adds
 * a sine-driven offset and roll, and records the result; removeShake checks against that record
 * before restoring. The applied_ flag pairs the two, so the extra removeShake on disable or
 * destroy does nothing when no shake is in place.
 */
#include "platform/anim/earthquake_filter.h"

#include <cmath>

#include "platform/anim/internal/anim_registry.h"
#include "platform/engine/transform.h"

namespace dig {

const std::vector<EarthquakeFilter*>& EarthquakeFilter::all() {
    return LiveList<EarthquakeFilter>::items();
}

void EarthquakeFilter::awake() {
    LiveList<EarthquakeFilter>::add(this);
}
void EarthquakeFilter::onDestroy() {
    removeShake();
    LiveList<EarthquakeFilter>::remove(this);
}
void EarthquakeFilter::onDisable() {
    removeShake();
}

Transform& EarthquakeFilter::shaken() const {
    Transform* t = target.get();
    return t ? *t : transform();
}

void EarthquakeFilter::applyShake(float t) {
    // A second call before removeShake would save the shaken pose as the base, and the offset
    // would stay for good.
    if (applied_ || !isActiveAndEnabled()) return;
    Transform& tr = shaken();
    shakenNow_ = &tr;
    basePosition_ = tr.position();
    baseRotation_ = tr.rotation();
    // Two incommensurate sines per axis read as a rough, non-repeating tremor.
    float w = speed * 2 * kPi;
    // The factors 0.7 and 0.3 add up to 1, so x and y stay within -1 to 1 and the amplitudes are
    // true limits.
    float x = std::sin(w * t) * 0.7f + std::sin(w * 1.73f * t + 1.3f) * 0.3f;
    float y = std::sin(w * 1.31f * t + 0.4f) * 0.7f + std::sin(w * 2.17f * t + 2.1f) * 0.3f;
    float r = std::sin(w * 0.87f * t + 0.9f);
    offset_ = tr.right() * (x * amplitudeX) + tr.up() * (y * amplitudeY);
    tr.setPosition(basePosition_ + offset_);
    tr.setRotation(baseRotation_ * Quat::angleAxis(r * rollDegrees, Vec3::forward()));
    // Read back from the transform, so that removeShake compares with the values it reports.
    shakenPosition_ = tr.position();
    shakenRotation_ = tr.rotation();
    applied_ = true;
}

void EarthquakeFilter::removeShake() {
    if (!applied_) return;
    applied_ = false;
    offset_ = {};
    // The camera shaken this frame, unless it has gone since (or the target was changed).
    Transform* t = target.get();
    Transform& tr = t ? *t : transform();
    // shakenNow_ is only compared, never dereferenced, since its transform may be gone.
    if (&tr != shakenNow_) return;
    // Put the camera back only where nothing has moved it since.
    if (distance(tr.position(), shakenPosition_) < 1e-5f) tr.setPosition(basePosition_);
    // Judged apart from the position: a script that only moved the camera keeps its move while the
    // roll is still undone.
    if (angleBetween(tr.rotation(), shakenRotation_) < 1e-3f) tr.setRotation(baseRotation_);
}

void EarthquakeFilter::describe(TypeBuilder<EarthquakeFilter>& t) {
    t.property<bool>(
         "enabled", [](EarthquakeFilter& e) { return e.enabled(); },
         [](EarthquakeFilter& e, const bool& on) { e.setEnabled(on); })
        .field("speed", &EarthquakeFilter::speed)
        .field("amplitudeX", &EarthquakeFilter::amplitudeX)
        .field("amplitudeY", &EarthquakeFilter::amplitudeY)
        .field("rollDegrees", &EarthquakeFilter::rollDegrees)
        .field("target", &EarthquakeFilter::target)
        .property<bool>("shaking", [](EarthquakeFilter& e) { return e.shaking(); })
        .property<float>("shakeDistance",
                         [](EarthquakeFilter& e) { return length(e.currentOffset()); });
}

}  // namespace dig
