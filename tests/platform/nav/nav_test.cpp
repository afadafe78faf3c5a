// Navigation agents walking a small level: ground, a wall in the way, a goal behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/cache_files.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class Navigation : public WorldTest {};

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Ground 40 x 40 tagged "ground", a wall across the middle from x = -8 to 8, a crate on the
// ground tagged nothing (it stands in the way too), an agent south of the wall with a body
// collider of its own (which must not block its own start).
const char* kLevel = R"({"objects": [
  {"name": "Ground", "tag": "ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Wall", "position": [0, 1.5, 0],
   "components": [{"type": "BoxCollider", "size": [16, 3, 1]}]},
  {"name": "Crate", "position": [10, 0.5, 0],
   "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
  {"name": "Car", "tag": "animatedCar", "position": [0, 0, -10],
   "components": [{"type": "NavMeshAgent", "speed": 4, "destination": [0, 0, 10]},
                  {"type": "BoxCollider", "size": [2, 1.5, 4], "center": [0, 0.75, 0]}]}
]})";

TEST_F(Navigation, AnAgentWalksAroundTheWallToItsDestination) {
    writeContent("scenes/navtest.json", kLevel);
    ASSERT_TRUE(World::get().loadNow("navtest"));
    GameObject* car = GameObject::find("Car");
    ASSERT_NE(car, nullptr);
    auto* agent = car->getComponent<NavMeshAgent>();
    float travelled = 0;
    Vec3 last = car->transform().position();
    int frame = 0;
    float worstFacing = 1;
    for (; frame < 60 * 20 && flatDistance(car->transform().position(), {0, 0, 10}) > 0.01f;
         ++frame) {
        World::get().frame(1.0f / 60);
        Vec3 p = car->transform().position();
        ASSERT_FALSE(std::fabs(p.x) < 8.4f && std::fabs(p.z) < 0.9f)
            << "walked through the wall at " << toString(p);
        Vec3 step = p - last;
        if (length(step) > 1e-3f && frame > 30)  // turning at the corners: allow it to settle
            worstFacing = std::min(worstFacing, dot(car->transform().forward(), normalize(step)));
        travelled += flatDistance(p, last);
        last = p;
    }
    EXPECT_LT(flatDistance(car->transform().position(), {0, 0, 10}), 0.01f) << "arrived";
    EXPECT_GT(travelled, 22) << "the way round is longer than the 20 m straight line";
    float seconds = frame / 60.0f;
    EXPECT_NEAR(seconds, travelled / agent->speed, 0.3f) << "at its speed";
    EXPECT_GT(worstFacing, 0.5f) << "faces the way it goes";
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(car->transform().position().y, 0, 0.1f) << "on the ground";
}

TEST_F(Navigation, StopHoldsTheAgentAndResumeGoesOn) {
    writeContent("scenes/navtest.json", kLevel);
    ASSERT_TRUE(World::get().loadNow("navtest"));
    GameObject* car = GameObject::find("Car");
    auto* agent = car->getComponent<NavMeshAgent>();
    frames(30);
    agent->stop();
    Vec3 at = car->transform().position();
    frames(60);
    EXPECT_EQ(car->transform().position(), at);
    EXPECT_TRUE(agent->hasPath()) << "the path is kept";
    agent->resume();
    frames(30);
    EXPECT_GT(distance(car->transform().position(), at), 1.5f);
    // A new destination while under way: it turns for the new goal.
    agent->setDestination({-15, 0, -15});
    frames(60 * 15);
    EXPECT_LT(flatDistance(car->transform().position(), {-15, 0, -15}), 0.01f);
}

TEST_F(Navigation, PathsAvoidEveryFixedColliderAndTheMeshKeepsOffWalls) {
    writeContent("scenes/navtest.json", kLevel);
    ASSERT_TRUE(World::get().loadNow("navtest"));
    frames(1);
    ASSERT_TRUE(NavMesh::built());
    std::vector<Vec3> path;
    ASSERT_TRUE(NavMesh::findPath({10, 0, -5}, {10, 0, 5}, path));
    ASSERT_GE(path.size(), 3u) << "the crate is in the way";
    Vec3 onMesh;
    EXPECT_FALSE(NavMesh::samplePosition({0, 3, 0}, onMesh, 0.5f)) << "not on top of the wall";
    ASSERT_TRUE(NavMesh::samplePosition({0, 0, 0.7f}, onMesh, 2));
    EXPECT_GE(std::fabs(onMesh.z), 0.5f + 0.45f) << "kept an agent radius from the wall";
}

// A long strip of ground, 400 m from west to east, with a hump across it 50 m from the west end
// (a ramp up 2 m, a flat top, a ramp down), and a walker near the west end going a little way
// east.
const char* kLongLevel = R"({"objects": [
  {"name": "Ground", "tag": "ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [400, 1, 20]}]},
  {"name": "RampUp", "tag": "ground", "position": [-145, 1, 0], "rotation": [0, 0, 11.31],
   "components": [{"type": "BoxCollider", "size": [10.2, 0.2, 20], "center": [0, -0.1, 0]}]},
  {"name": "Top", "tag": "ground", "position": [-135, 1, 0],
   "components": [{"type": "BoxCollider", "size": [10, 2, 20]}]},
  {"name": "RampDown", "tag": "ground", "position": [-125, 1, 0], "rotation": [0, 0, -11.31],
   "components": [{"type": "BoxCollider", "size": [10.2, 0.2, 20], "center": [0, -0.1, 0]}]},
  {"name": "Walker", "position": [-195, 0, 0],
   "components": [{"type": "NavMeshAgent", "speed": 2, "destination": [-185, 0, 0]}]}
]})";

TEST_F(Navigation, AnAgentsMeshCoversItsOwnGroundAndGrowsWhenSentFurther) {
    writeContent("scenes/navlong.json", kLongLevel);
    ASSERT_TRUE(World::get().loadNow("navlong"));
    GameObject* walker = GameObject::find("Walker");
    auto* agent = walker->getComponent<NavMeshAgent>();
    frames(1);
    ASSERT_TRUE(NavMesh::built());
    EXPECT_TRUE(NavMesh::covers({-195, 0, 0}));
    EXPECT_TRUE(NavMesh::covers({-185, 0, 0}));
    EXPECT_FALSE(NavMesh::covers({150, 0, 0})) << "the far end of the strip is not made";
    frames(60 * 8);
    EXPECT_LT(flatDistance(walker->transform().position(), {-185, 0, 0}), 0.05f);

    // Sent over the hump to the far end: the mesh is made again over the new way, and the
    // walker keeps to the ground all along it (up the ramp, over the top, down the far side).
    agent->setDestination({150, 0, 0});
    frames(1);
    EXPECT_TRUE(NavMesh::covers({150, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    float worst = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        World::get().frame(1.0f / 60);
        Vec3 p = walker->transform().position();
        float ground = 0;
        if (p.x > -150 && p.x < -140) ground = (p.x + 150) * 0.2f;   // up the ramp
        if (p.x >= -140 && p.x <= -130) ground = 2;                  // the top
        if (p.x > -130 && p.x < -120) ground = (-120 - p.x) * 0.2f;  // down again
        worst = std::max(worst, std::fabs(p.y - ground));
    }
    EXPECT_GT(walker->transform().position().x, -115) << "walked on past the hump";
    EXPECT_LT(worst, 0.12f) << "on the ground all the way";
}

// The same scenery is made into a mesh once: a scene loaded again takes it from memory, a later
// run from the cache folder, and anything that changes the scenery makes a new one.
class MadeMeshes : public Navigation {
  protected:
    void SetUp() override {
        Navigation::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("digsite-nav-" + std::to_string(std::random_device{}()));
        CacheFiles::setDir(dir_.string());
        NavMesh::forgetKept();
    }
    void TearDown() override {
        CacheFiles::setDir("");
        NavMesh::forgetKept();
        std::filesystem::remove_all(dir_);
        Navigation::TearDown();
    }
    // The level loaded afresh (with the wall moved `wallX` along), and the way past the wall.
    std::vector<Vec3> wayRound(float wallX = 0) {
        World::get().unloadAll();
        writeContent("scenes/navtest.json", kLevel);
        EXPECT_TRUE(World::get().loadNow("navtest"));
        GameObject::find("Wall")->transform().setPosition({wallX, 1.5f, 0});
        std::vector<Vec3> path;
        EXPECT_TRUE(NavMesh::build());
        EXPECT_TRUE(NavMesh::findPath({0, 0, -10}, {0, 0, 10}, path));
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(MadeMeshes, TheSameSceneryIsMadeOnceAndAChangeMakesItAnew) {
    long built = NavMesh::meshesBuilt(), loaded = NavMesh::meshesLoaded();
    std::vector<Vec3> first = wayRound();
    EXPECT_EQ(NavMesh::meshesBuilt(), built + 1);
    ASSERT_TRUE(std::filesystem::exists(dir_ / "nav"));

    EXPECT_EQ(wayRound(), first) << "taken from memory: the very same way";
    EXPECT_EQ(NavMesh::meshesBuilt(), built + 1);

    NavMesh::forgetKept();  // a later run of the game
    EXPECT_EQ(wayRound(), first) << "read back from the cache folder: the very same way";
    EXPECT_EQ(NavMesh::meshesBuilt(), built + 1);
    EXPECT_EQ(NavMesh::meshesLoaded(), loaded + 1);

    std::vector<Vec3> moved = wayRound(3);  // the wall 3 m over: a scene of its own
    EXPECT_EQ(NavMesh::meshesBuilt(), built + 2);
    EXPECT_NE(moved, first);
    for (const std::string& e : errorLines())
        EXPECT_EQ(e.find("NavMesh"), std::string::npos) << e;
}

TEST_F(MadeMeshes, ADamagedMeshFileIsMadeAnewWithOneLine) {
    std::vector<Vec3> first = wayRound();
    NavMesh::forgetKept();
    for (auto& e : std::filesystem::directory_iterator(dir_ / "nav"))
        std::filesystem::resize_file(e.path(), std::filesystem::file_size(e.path()) - 7);
    long built = NavMesh::meshesBuilt();
    EXPECT_EQ(wayRound(), first);
    EXPECT_EQ(NavMesh::meshesBuilt(), built + 1) << "built anew, not trusted";
    std::vector<std::string> damaged;
    for (const std::string& e : errorLines())
        if (e.find("is damaged") != std::string::npos) damaged.push_back(e);
    EXPECT_EQ(damaged.size(), 1u);
}

}  // namespace
}  // namespace dig::test
