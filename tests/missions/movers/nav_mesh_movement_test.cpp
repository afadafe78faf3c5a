// Walkers on a small yard: ground tagged "ground", a shed in the middle, a worker with a
// navigation agent walking a loop of four waypoints round the shed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "missions/movers/NavMeshMovement.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// The loop's corners, and the shed's footprint: |x| < 4 and |z| < 4 is inside it.
const Vec3 kCorners[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};

std::string yard(const std::string& extraPoint = "", const std::string& extraScenery = "") {
    std::string points;
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        points += std::string(i ? ", " : "") + R"({"name": ")" + names[i] + R"(", "position": [)" +
                  std::to_string(kCorners[i].x) + ", 0, " + std::to_string(kCorners[i].z) + "]}";
        if (i == 1 && !extraPoint.empty()) points += ", " + extraPoint;
    }
    return R"({"objects": [
      {"name": "Ground", "tag": "ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
      {"name": "Shed", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "size": [8, 3, 8]}]})" +
           extraScenery + R"(,
      {"name": "Loop", "children": [)" +
           points + R"(]},
      {"name": "Worker", "position": [-10, 0, -14], "components": [
        {"type": "NavMeshAgent", "speed": 3},
        {"type": "NavMeshMovement", "MovingPoints": "Loop", "targetSwitchDistance": 1}]},
      {"name": "Other", "position": [10, 0, 14], "components": [
        {"type": "NavMeshAgent", "speed": 3},
        {"type": "NavMeshMovement", "MovingPoints": "Loop", "targetSwitchDistance": 1}]}
    ]})";
}

class NavMeshMovementTest : public WorldTest {
  protected:
    void load(const std::string& scene) {
        writeContent("scenes/yard.json", scene);
        ASSERT_TRUE(World::get().loadNow("yard"));
        worker = GameObject::find("Worker");
        ASSERT_NE(worker, nullptr);
        walk = worker->getComponent<NavMeshMovement>();
        agent = worker->getComponent<NavMeshAgent>();
    }
    // Frames until the worker takes its next waypoint (at most `limit` seconds).
    int untilNextPoint(float limit = 30) {
        int from = walk->pointCount;
        int n = 0;
        while (walk->pointCount == from && n < limit * 60) {
            World::get().frame(1.0f / 60);
            ++n;
        }
        return n;
    }
    GameObject* worker = nullptr;
    NavMeshMovement* walk = nullptr;
    NavMeshAgent* agent = nullptr;
};

// Two laps: the waypoints come in order and the loop starts again at the first; the worker
// never leaves the walkable ground nor enters the shed, and the waypoints stay where they are.
TEST_F(NavMeshMovementTest, AWorkerWalksItsLoopOnTheWalkableGround) {
    load(yard());
    std::vector<int> order;
    for (int frame = 0; frame < 60 * 60 && order.size() < 9; ++frame) {
        int before = walk->pointCount;
        World::get().frame(1.0f / 60);
        if (walk->pointCount != before) order.push_back(walk->pointCount);
        Vec3 p = worker->transform().position();
        ASSERT_FALSE(std::fabs(p.x) < 4 && std::fabs(p.z) < 4) << "in the shed at " << toString(p);
        Vec3 onMesh;
        ASSERT_TRUE(NavMesh::samplePosition(p, onMesh, 0.5f)) << "off the mesh at " << toString(p);
        ASSERT_NEAR(p.y, 0, 0.1f) << "on the ground";
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
    const char* names[] = {"Loop/A", "Loop/B", "Loop/C", "Loop/D"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GameObject::find(names[i])->transform().position(), kCorners[i]) << names[i];
}

// The next waypoint is taken `targetSwitchDistance` before the current one.
TEST_F(NavMeshMovementTest, TheNextWaypointIsTakenTheSwitchDistanceBeforeTheCurrentOne) {
    load(yard());
    walk->targetSwitchDistance = 5;
    frames(2);
    ASSERT_EQ(walk->pointCount, 1) << "A, 4 m away, is passed at once";
    untilNextPoint();
    ASSERT_EQ(walk->pointCount, 2);
    const float atSwitch = distance(worker->transform().position(), kCorners[1]);
    EXPECT_LT(atSwitch, 5);
    EXPECT_GT(atSwitch, 5 - 3.0f / 60 - 0.01f) << "in the frame it came within 5 m";
}

// Paused half-way along a side: it holds still (and the other walker takes no new
// destination), then goes on to the same waypoint it was heading for.
TEST_F(NavMeshMovementTest, PausedAndResumedItGoesOnToTheSameNextWaypoint) {
    load(yard());
    untilNextPoint();
    untilNextPoint();
    ASSERT_EQ(walk->pointCount, 2);
    frames(60 * 2);
    walk->PauseMovement();
    EXPECT_TRUE(agent->isStopped);
    EXPECT_FALSE(NavMeshMovement::canMove);
    Vec3 at = worker->transform().position();
    frames(60 * 3);
    EXPECT_EQ(worker->transform().position(), at);
    EXPECT_EQ(walk->pointCount, 2);
    walk->ResumeMovement();
    EXPECT_FALSE(agent->isStopped);
    EXPECT_TRUE(NavMeshMovement::canMove);
    untilNextPoint();
    EXPECT_EQ(walk->pointCount, 3);
    EXPECT_LT(distance(worker->transform().position(), kCorners[2]), 1.0f) << "reached C";
}

// A waypoint on the roof of a tall block cannot be reached: it is passed over with one log
// line, lap after lap, and the worker keeps walking the rest of its loop.
TEST_F(NavMeshMovementTest, AnUnreachableWaypointIsPassedOverWithOneLogLine) {
    load(yard(R"({"name": "Roof", "position": [14, 6, 0]})",
              R"(,
      {"name": "Block", "position": [14, 3, 0], "components": [{"type": "BoxCollider", "size": [3, 6, 3]}]})"));
    std::vector<int> order;
    for (int frame = 0; frame < 60 * 90 && order.size() < 11; ++frame) {
        int before = walk->pointCount;
        World::get().frame(1.0f / 60);
        if (walk->pointCount != before) order.push_back(walk->pointCount);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1}));
    int lines = 0;
    for (const std::string& l : errorLines())
        if (l.find("cannot reach waypoint Roof") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 2) << "once for each walker";
}

TEST_F(NavMeshMovementTest, AFrozenGameHoldsTheWalkers) {
    load(yard());
    frames(60);
    Time::setTimeScale(0);
    Vec3 at = worker->transform().position();
    frames(120);
    EXPECT_EQ(worker->transform().position(), at);
    Time::setTimeScale(1);
    frames(10);
    EXPECT_GT(distance(worker->transform().position(), at), 0.3f);
}

}  // namespace
}  // namespace dig::test
