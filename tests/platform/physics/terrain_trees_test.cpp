// Triangle-mesh scenery (a level's terrain): its collision tree is built once per distinct set of
// triangles and shared by every later collider with the same ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/cache_files.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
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

// Flips the bits of one byte of a file (`at` < 0 counts from the end).
void flip(const std::filesystem::path& p, std::streamoff at) {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    auto from = at < 0 ? std::ios::end : std::ios::beg;
    f.seekg(at, from);
    char c = 0;
    f.get(c);
    f.seekp(at, from);
    f.put(static_cast<char>(c ^ 0x5a));
}

// Trees kept on disk between runs of the game: read back in the next run (here: after the trees
// in memory are forgotten), never trusted when damaged.
class TreeFiles : public TerrainTrees {
  protected:
    void SetUp() override {
        TerrainTrees::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("digsite-trees-" + std::to_string(std::random_device{}()));
        CacheFiles::setDir(dir_.string());
        Physics::forgetMeshTrees();
    }
    void TearDown() override {
        CacheFiles::setDir("");
        Physics::forgetMeshTrees();
        std::filesystem::remove_all(dir_);
        TerrainTrees::TearDown();
    }
    // A new run of the game: nothing in memory, the folder as it is.
    void newRun() {
        World::get().unloadAll();
        Physics::forgetMeshTrees();
    }
    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> out;
        if (std::filesystem::exists(dir_ / "trees"))
            for (auto& e : std::filesystem::directory_iterator(dir_ / "trees"))
                out.push_back(e.path());
        return out;
    }
    std::filesystem::path dir_;
};

TEST_F(TreeFiles, ATreeWrittenInOneRunIsReadBackInTheNextAndGivesTheSameContacts) {
    long built = Physics::meshTreesBuilt(), loaded = Physics::meshTreesLoaded();
    terrain(kPit);
    float ground = groundUnder(3, -2);
    float rest = restingHeight(3, -2);
    EXPECT_EQ(Physics::meshTreesBuilt(), built + 1);
    ASSERT_EQ(files().size(), 1u) << "one file for the one tree, no temporary left behind";
    EXPECT_EQ(files()[0].extension(), ".tree");

    newRun();
    terrain(kPit);
    EXPECT_EQ(groundUnder(3, -2), ground);
    EXPECT_EQ(restingHeight(3, -2), rest) << "the tree read back gives the very same contacts";
    EXPECT_EQ(Physics::meshTreesBuilt(), built + 1);
    EXPECT_EQ(Physics::meshTreesLoaded(), loaded + 1);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(TreeFiles, ADamagedTreeFileIsBuiltAnewWithOneLineAndReplaced) {
    struct Damage {
        const char* what;
        void (*apply)(const std::filesystem::path&);
    };
    const Damage damages[] = {
        {"cut short",
         [](const std::filesystem::path& p) {
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         }},
        {"empty", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 0); }},
        {"a byte of the tree changed", [](const std::filesystem::path& p) { flip(p, -100); }},
        {"the header names other triangles", [](const std::filesystem::path& p) { flip(p, 9); }},
        {"a byte too many",
         [](const std::filesystem::path& p) {
             std::ofstream(p, std::ios::app | std::ios::binary).put('x');
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        newRun();
        std::filesystem::remove_all(dir_);
        terrain(kHills);
        frames(1, 0.02f);
        ASSERT_EQ(files().size(), 1u);
        std::filesystem::path file = files()[0];
        d.apply(file);

        Log::clear();
        newRun();
        long built = Physics::meshTreesBuilt(), loaded = Physics::meshTreesLoaded();
        terrain(kHills);
        float ground = groundUnder(2, 1);
        EXPECT_EQ(Physics::meshTreesBuilt(), built + 1) << "built anew, not trusted";
        EXPECT_EQ(Physics::meshTreesLoaded(), loaded);
        auto errs = errorLines();
        ASSERT_EQ(errs.size(), 1u);
        EXPECT_NE(errs[0].find("is damaged"), std::string::npos) << errs[0];

        // The file written in its place is sound: the next run reads it.
        newRun();
        terrain(kHills);
        EXPECT_EQ(groundUnder(2, 1), ground);
        EXPECT_EQ(Physics::meshTreesLoaded(), loaded + 1);
    }
}

}  // namespace
}  // namespace dig::test
