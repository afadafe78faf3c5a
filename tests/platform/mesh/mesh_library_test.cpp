// The mesh library shares each mesh it keeps, and says how much it keeps (the soak reports it).
#include <gtest/gtest.h>

#include "platform/engine/modules.h"
#include "platform/mesh/mesh_library.h"

namespace dig {
namespace {

TEST(MeshLibraryKept, CountsEachMeshOnceWithItsBytes) {
    registerAllModules();
    MeshLibrary::Kept before = MeshLibrary::kept();
    // A parameter no other test uses, so the mesh is new here.
    auto mesh = MeshLibrary::get("terrain:cells=13");
    ASSERT_TRUE(mesh);
    MeshLibrary::Kept after = MeshLibrary::kept();
    EXPECT_EQ(after.meshes, before.meshes + 1);
    size_t least = mesh->positions.size() * sizeof(Vec3) + mesh->normals.size() * sizeof(Vec3) +
                   mesh->colors.size() * sizeof(Color) + mesh->indices.size() * sizeof(uint32_t);
    EXPECT_GE(after.bytes - before.bytes, least);
    EXPECT_GT(least, 0u);

    EXPECT_EQ(MeshLibrary::get("terrain:cells=13"), mesh);  // shared, not made again
    EXPECT_EQ(MeshLibrary::kept().meshes, after.meshes);
    EXPECT_EQ(MeshLibrary::kept().bytes, after.bytes);
}

}  // namespace
}  // namespace dig
