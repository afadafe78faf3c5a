// Draws a named procedural mesh at its object's pose, tinted by a colour. Headless runs keep
// the same component with nothing drawn.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/mesh/mesh.h"

namespace dig {

class MeshRenderer : public Component {
  public:
    std::string mesh;         // MeshLibrary name
    Color color{1, 1, 1, 1};  // alpha below 1 draws it see-through (markers)
    bool castShadows = true;
    bool unlit = false;  // markers and effects ignore the light

    // The mesh named by `mesh` (made on first use); null when there is none by that name.
    // A mesh built at run time (setCustomMesh) is drawn instead while it is set.
    std::shared_ptr<const Mesh> meshData() const;
    // Draws a mesh made at run time (the pieces of a shattered rock) instead of the named one;
    // null goes back to `mesh`.
    void setCustomMesh(std::shared_ptr<const Mesh> m) { custom_ = std::move(m); }
    bool hasCustomMesh() const { return custom_ != nullptr; }

    static void describe(TypeBuilder<MeshRenderer>& t);

  private:
    mutable std::string resolvedName_;
    mutable std::shared_ptr<const Mesh> resolved_;
    std::shared_ptr<const Mesh> custom_;
};

}  // namespace dig
