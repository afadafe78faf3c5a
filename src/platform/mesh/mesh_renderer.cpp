/*
 * Resolves the component's mesh, a custom one before the named one, and describes its editable
 * properties, checking the mesh name's parameters as they are set.
 */
#include "platform/mesh/mesh_renderer.h"

#include "platform/mesh/internal/mesh_params.h"
#include "platform/mesh/mesh_library.h"

namespace dig {

std::shared_ptr<const Mesh> MeshRenderer::meshData() const {
    if (custom_) return custom_;
    // The library is asked again only when the name changes, and a null result is remembered too.
    // The pointer kept here also stops releaseUnused from freeing the mesh.
    if (resolvedName_ != mesh) {
        resolvedName_ = mesh;
        resolved_ = mesh.empty() ? nullptr : MeshLibrary::get(mesh);
    }
    return resolved_;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.property<bool>(
         "enabled", [](MeshRenderer& r) { return r.enabled(); },
         [](MeshRenderer& r, const bool& on) { r.setEnabled(on); })
        .field("mesh", &MeshRenderer::mesh,
               [](const Value& v) {
                   return v.is<std::string>() ? MeshParams::check(v.as<std::string>())
                                              : std::string();
               })
        .field("color", &MeshRenderer::color)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("unlit", &MeshRenderer::unlit);
}

}  // namespace dig
