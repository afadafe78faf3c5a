/*
 * Describes the scene's sky, fog and shadow reach to the reflection system, so that each value can
 * be reached by its name.
 */
#include "platform/render/render_settings.h"

namespace dig {

void RenderSettings::describe(TypeBuilder<RenderSettings>& t) {
    // Goes through the getter and setter, so a change made by name takes the same path as
    // setEnabled in code.
    t.property<bool>(
         "enabled", [](RenderSettings& r) { return r.enabled(); },
         [](RenderSettings& r, const bool& on) { r.setEnabled(on); })
        .field("skyTop", &RenderSettings::skyTop)
        .field("skyHorizon", &RenderSettings::skyHorizon)
        .field("skyGround", &RenderSettings::skyGround)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("shadowDistance", &RenderSettings::shadowDistance);
}

}  // namespace dig
