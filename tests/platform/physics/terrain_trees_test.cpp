// Triangle-mesh scenery (a level's terrain): its collision tree is built once per distinct set of
// triangles and shared by every later collider with the same ones.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_library.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class TerrainTrees : public WorldTest {
  protected:
    // A terrain as a level area has it, and where a crate dropped on it at (x, z) comes to rest.
    GameObject* terrain(const std::string& mesh, Vec3 scale = {1, 1, 1},
                        std::shared_ptr<const Mesh> custom = nullptr) {
        GameObject* t = createObject("Terrain");
        t->transform().setLocalScale(scale);
        auto* r = t->addComponent<MeshRenderer>();
        r->mesh = mesh;
        if (custom) r->setCustomMesh(custom);
        t->addComponent<MeshCollider>();
        return t;
    }
    float restingHeight(float x, float z) {
        GameObject* b = box("Crate", {x, 30, z}, {0.6f, 0.6f, 0.6f});
        b->addComponent<Rigidbody>();
        frames(150, 0.02f);
        return b->transform().position().y;
    }
    float groundUnder(float x, float z) {
        RaycastHit hit;
        EXPECT_TRUE(Physics::raycast(Ray{{x, 50, z}, {0, -1, 0}}, hit));
        return hit.point.y;
    }
};

const char* const kHills = "terrain:size=60,cells=24,pit=0,hills=6,flat=5,wall=20,seed=4";
const char* const kPit = "terrain:size=60,cells=24,pit=1,hills=8,flat=5,wall=20,seed=9";

TEST_F(TerrainTrees, EachDistinctTerrainIsBuiltOnceAndLaterScenesShareItsTree) {
    long built = Physics::meshTreesBuilt();
    terrain(kHills);
    float ground = groundUnder(2, 1);
    float rest = restingHeight(2, 1);
    EXPECT_EQ(Physics::meshTreesBuilt(), built + 1);
    EXPECT_NEAR(rest, ground + 0.3f, 0.05f) << "the crate lies on the terrain";

    // The level started again: the same terrain in a new scene takes the tree it had.
    World::get().unloadAll();
    terrain(kHills);
    EXPECT_EQ(groundUnder(2, 1), ground);
    EXPECT_EQ(restingHeight(2, 1), rest) << "the shared tree gives the same contacts";
    EXPECT_EQ(Physics::meshTreesBuilt(), built + 1);

    // Two terrains with the same triangles in one scene, one of them a copy made at run time:
    // the tree goes by what the triangles are, not by which mesh holds them.
    auto copy = std::make_shared<Mesh>(*MeshLibrary::get(kHills));
    GameObject* twin = terrain("", {1, 1, 1}, copy);
    twin->transform().setPosition({0, -40, 0});
    frames(1, 0.02f);
    EXPECT_EQ(Physics::meshTreesBuilt(), built + 1);

    // Other triangles get a tree of their own: another terrain, the same one scaled.
    World::get().unloadAll();
    terrain(kPit);
    frames(1, 0.02f);
    EXPECT_EQ(Physics::meshTreesBuilt(), built + 2);
    World::get().unloadAll();
    terrain(kHills, {2, 1, 2});
    EXPECT_NEAR(groundUnder(4, 2), ground, 1e-3f) << "twice as wide, the same hills";
    EXPECT_EQ(Physics::meshTreesBuilt(), built + 3);
}

TEST_F(TerrainTrees, TreesNoSceneUsesAreLetGoAfterAFewOtherTerrains) {
    long built = Physics::meshTreesBuilt();
    auto start = [&](int seed) {
        World::get().unloadAll();
        terrain("terrain:size=40,cells=8,seed=" + std::to_string(seed));
        frames(1, 0.02f);
    };
    start(101);
    for (int seed = 102; seed <= 106; ++seed)
        start(seed);
    EXPECT_EQ(Physics::meshTreesBuilt(), built + 6);
    start(106);  // the last ones are still at hand
    start(103);
    EXPECT_EQ(Physics::meshTreesBuilt(), built + 6);
    start(101);  // the first one was let go
    EXPECT_EQ(Physics::meshTreesBuilt(), built + 7);
}

}  // namespace
}  // namespace dig::test
