/*
 * Counts a frame's meshes and triangles without drawing; an item in two views counts twice, and
 * each frame starts from zero.
 */
#include "platform/render/renderer.h"

namespace dig {

void NullRenderer::render(const RenderFrame& f) {
    stats_ = {};
    for (const ViewPass& v : f.views) {
        stats_.meshesDrawn += static_cast<int>(v.opaque.size() + v.transparent.size());
        for (const auto* list : {&v.opaque, &v.transparent})
            for (const DrawItem& d : *list)
                stats_.triangles += static_cast<long>(d.mesh->triangleCount());
    }
}

}  // namespace dig
