#include "platform/mesh/internal/procedural_meshes.h"
#include "platform/mesh/mesh_library.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/module.h"

namespace dig {
void registerMeshModule() {
    Registry::registerComponent<MeshRenderer>("MeshRenderer");
    registerBasicMeshes();
    registerSceneryMeshes();
    registerVehicleMeshes();
}
}  // namespace dig
