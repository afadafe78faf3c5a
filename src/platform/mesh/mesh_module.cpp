#include "platform/engine/subsystem.h"
#include "platform/engine/world.h"
#include "platform/mesh/internal/procedural_meshes.h"
#include "platform/mesh/mesh_library.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/module.h"

namespace dig {
namespace {
// Lets the meshes of the scenes left behind go (see MeshLibrary): once a scene has loaded,
// and all that nothing holds when the world is reset.
class MeshReleaseSubsystem : public Subsystem {
  public:
    const char* subsystemName() const override { return "meshes"; }
    void sceneLoaded(Scene&) override { MeshLibrary::releaseUnused(); }
    void resetWorld() override { MeshLibrary::releaseUnused(true); }
};
}  // namespace

void registerMeshModule() {
    static MeshReleaseSubsystem release;
    World::get().addSubsystem(&release);
    Registry::registerComponent<MeshRenderer>("MeshRenderer");
    registerBasicMeshes();
    registerSceneryMeshes();
    registerVehicleMeshes();
    registerWheelMeshes();
}
}  // namespace dig
