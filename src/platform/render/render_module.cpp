#include "platform/engine/reset_registry.h"
#include "platform/render/debug_draw.h"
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
}
}  // namespace dig
