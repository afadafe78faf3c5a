/*
 * Makes the rendering code known to the engine through a single call. Component types are
 * registered under the names given here, two pieces of global state get a reset hook, and the
 * player's graphics and window choices are defined with their defaults. PlayerSettings holds the
 * chosen values, and a listener turns the two graphics ones into the current GraphicsQuality.
 */
#include "platform/engine/player_settings.h"
#include "platform/engine/reset_registry.h"
#include "platform/render/debug_draw.h"
#include "platform/render/graphics_quality.h"
#include "platform/render/keep_upright.h"
#include "platform/render/light.h"
#include "platform/render/module.h"
#include "platform/render/overlay_sources.h"
#include "platform/render/particle_renderer.h"
#include "platform/render/render_settings.h"

namespace dig {
void registerRenderModule() {
    Registry::registerComponent<Light>("Light");
    Registry::registerComponent<RenderSettings>("RenderSettings");
    Registry::registerComponent<ParticleRenderer>("ParticleRenderer");
    Registry::registerComponent<KeepUpright>("KeepUpright");
    ResetRegistry::add("DebugDraw", [] { DebugDraw::clear(); });
    ResetRegistry::add("FrameStats", [] { FrameStats::reset(); });

    SettingDef preset;
    preset.key = "graphics.preset";
    preset.label = "Graphics";
    preset.kind = SettingKind::Choice;
    preset.choices = {"low", "medium", "high"};
    preset.text = "high";
    PlayerSettings::define(preset);
    SettingDef scale;
    // No kind is set, so this one keeps SettingDef's default kind. From 0.5 to 1 in steps of 0.05
    // there are 11 positions.
    scale.key = "graphics.renderScale";
    scale.label = "Render scale";
    scale.number = 1;
    scale.min = 0.5f;
    scale.max = 1;
    scale.step = 0.05f;
    scale.format = "percent";
    PlayerSettings::define(scale);
    SettingDef full;
    full.key = "video.fullscreen";
    full.label = "Fullscreen";
    full.kind = SettingKind::Toggle;
    PlayerSettings::define(full);
    SettingDef res;
    res.key = "video.resolution";
    res.label = "Window size";
    res.kind = SettingKind::Choice;
    res.choices = {"1024x576", "1280x720", "1600x900", "1920x1080", "2560x1440"};
    res.text = "1280x720";
    PlayerSettings::define(res);
    // Either key rebuilds the quality from both stored values, so changing the preset keeps the
    // chosen scale and the other way round. The video keys pass through here without effect.
    PlayerSettings::addListener([](const std::string& key) {
        if (key == "graphics.preset" || key == "graphics.renderScale")
            GraphicsQuality::setCurrent(
                GraphicsQuality::forPreset(PlayerSettings::text("graphics.preset"),
                                           PlayerSettings::number("graphics.renderScale")));
    });
}
}  // namespace dig
