/*
 * Turns elapsed real time into one brightness factor and blends both the lamp's colour and the
 * light's intensity by it, which keeps them in step. A lamp or light that is absent is skipped.
 */
#include "level/FlashLight.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/render/light.h"

namespace dig {

void FlashLight::start() {
    if (!lamp) lamp = gameObject().getComponent<MeshRenderer>();
}

// The fraction of the current cycle decides. With period 0.9, phase 0 and onFraction 0.45, 0.5 s
// gives 0.56, so dim; 1.0 s wraps to 0.11, so bright. A pulse starts dim and peaks at half the
// cycle.
float FlashLight::level(double seconds) const {
    // No cycle to divide by: stays fully bright.
    if (period <= 0) return 1;
    double f = seconds / period + phase;
    f -= std::floor(f);
    if (pulse) return 0.5f - 0.5f * static_cast<float>(std::cos(f * 2 * kPi));
    return f < onFraction ? 1.0f : 0.0f;
}

void FlashLight::update() {
    clock_ += Time::unscaledDeltaTime();
    const float k = level(clock_);
    if (MeshRenderer* m = lamp.get())
        m->color = Color{dimColor.r + (brightColor.r - dimColor.r) * k,
                         dimColor.g + (brightColor.g - dimColor.g) * k,
                         dimColor.b + (brightColor.b - dimColor.b) * k,
                         dimColor.a + (brightColor.a - dimColor.a) * k};
    if (Light* l = light.get()) l->intensity = minIntensity + (maxIntensity - minIntensity) * k;
}

void FlashLight::describe(TypeBuilder<FlashLight>& t) {
    t.field("lamp", &FlashLight::lamp)
        .field("light", &FlashLight::light)
        .field("brightColor", &FlashLight::brightColor)
        .field("dimColor", &FlashLight::dimColor)
        .field("period", &FlashLight::period)
        .field("onFraction", &FlashLight::onFraction)
        .field("pulse", &FlashLight::pulse)
        .field("phase", &FlashLight::phase)
        .field("minIntensity", &FlashLight::minIntensity)
        .field("maxIntensity", &FlashLight::maxIntensity);
}

}  // namespace dig
