#include "platform/mesh/mesh_library.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/module.h"
#include "platform/mesh/procedural_meshes.h"

namespace dig {
void registerMeshModule() {
    Registry::registerComponent<MeshRenderer>("MeshRenderer");
    registerBasicMeshes();
    registerSceneryMeshes();
    registerVehicleMeshes();
}
}  // namespace dig
