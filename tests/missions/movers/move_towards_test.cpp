// The intro car's mover on a small intro scene: "UICamera" with the intro player, a car on a
// route of waypoints, and the level scene the intro ends in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/movers/MoveTowards.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "state/menu_flags.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class MoveTowardsTest : public WorldTest {
  protected:
    // The car starts at the origin; `points` are the route's waypoints, in order.
    void loadIntro(const std::string& points, const std::string& carTag = "animatedCar") {
        writeContent("scenes/build.json", R"({"scenes": ["intro", "level7"]})");
        writeContent("scenes/level7.json", R"({"objects": [{"name": "Level"}]})");
        writeContent("scenes/intro.json", R"({"objects": [
          {"name": "UICamera", "components": [{"type": "AnimationPlay",
             "levelAnimations": ["Mission1", "Mission2"]}]},
          {"name": "Mission1"},
          {"name": "Mission2", "children": [
            {"name": "Route", "children": [)" +
                                              points + R"(]},
            {"name": "Car", "tag": ")" + carTag +
                                              R"(", "components": [
               {"type": "MoveTowards", "MovingPoints": "Mission2/Route", "moveSpeed": 5}],
             "children": [{"name": "AnimatedObjects", "active": false}]}
          ]}]})");
        MissionSelectionState::MissionSelect = 2;
        LevelSelectionState::LevelSelect = 7;
        ASSERT_TRUE(World::get().loadNow("intro"));
        car = GameObject::find("Mission2/Car");
        ASSERT_NE(car, nullptr);
        mover = car->getComponent<MoveTowards>();
        frames(1);  // the first frame starts it
    }
    bool shownCargo() const {
        return World::get()
            .activeScene()
            ->findByPath("Mission2/Car/AnimatedObjects", true)
            ->activeSelf();
    }
    GameObject* car = nullptr;
    MoveTowards* mover = nullptr;
};

std::string point(const char* name, Vec3 p) {
    return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(p.x) +
           ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]}";
}

// Three waypoints, the last one up a slope: the car passes them in order at its speed, faces
// the way it goes (pitching up towards the high one), stops within a unit of the last, shows
// its cargo, and the level loads 3 s of game time after the route's end.
TEST_F(MoveTowardsTest, TheCarDrivesItsRouteInOrderAndTheLevelFollowsThreeSecondsLater) {
    loadIntro(point("P1", {0, 0, 20}) + ", " + point("P2", {20, 0, 20}) + ", " +
              point("P3", {20, 10, 40}));
    std::vector<int> order{mover->pointCount};
    int frame = 0;
    float worstFacing = 1;
    int sinceTurn = 0;  // frames since the latest waypoint was taken
    Vec3 last = car->transform().position();
    for (; mover->isMove && frame < 60 * 30; ++frame) {
        World::get().frame(1.0f / 60);
        ++sinceTurn;
        if (mover->isMove && mover->pointCount != order.back()) {
            order.push_back(mover->pointCount);
            sinceTurn = 0;
        }
        // Once it has had a second to swing round after a waypoint.
        Vec3 step = car->transform().position() - last;
        if (sinceTurn > 60 && length(step) > 1e-4f && mover->isMove)
            worstFacing = std::min(worstFacing, dot(car->transform().forward(), normalize(step)));
        last = car->transform().position();
    }
    ASSERT_FALSE(mover->isMove) << "the route ends";
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_LT(distance(car->transform().position(), {20, 10, 40}), 1.0f);
    const float route = 20 + 20 + std::sqrt(20.0f * 20 + 10 * 10);
    EXPECT_NEAR(frame / 60.0f, (route - 1) / 5, 0.6f) << "at 5 units a second";
    EXPECT_GT(worstFacing, 0.95f) << "it turns towards each waypoint";
    EXPECT_TRUE(shownCargo());

    Vec3 stoppedAt = car->transform().position();
    frames(60 * 3 - 3);
    EXPECT_EQ(SceneManager::activeSceneName(), "intro");
    EXPECT_EQ(car->transform().position(), stoppedAt) << "it stays where it stopped";
    frames(4);
    EXPECT_EQ(SceneManager::activeSceneName(), "level7");
}

// The ends of a route: one waypoint, a car that is not the intro car, and a waypoint already
// within reach when it becomes current.
TEST_F(MoveTowardsTest, EdgesOfARoute) {
    struct Case {
        const char* what;
        std::string points;
        const char* tag;
        int framesToStop;  // about; -1: never moves
        bool cargo;
    };
    const Case cases[] = {
        {"one waypoint: stops in the frame it comes within a unit", point("P1", {0, 0, 10}),
         "animatedCar", 108, true},
        {"not the intro car: stops, no cargo, still starts the level", point("P1", {0, 0, 10}),
         "Untagged", 108, false},
        {"a waypoint already within reach is passed at once",
         point("P1", {0, 0, 0.5f}) + ", " + point("P2", {0, 0, 10}), "animatedCar", 108, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::get().unloadAll();
        loadIntro(c.points, c.tag);
        int frame = 0;
        while (mover->isMove && frame < 600) {
            World::get().frame(1.0f / 60);
            ++frame;
        }
        EXPECT_NEAR(frame, c.framesToStop, 2) << "9 units at 5 a second";
        EXPECT_LT(distance(car->transform().position(), {0, 0, 10}), 1.0f);
        EXPECT_EQ(shownCargo(), c.cargo);
        frames(60 * 3 + 2);
        EXPECT_EQ(SceneManager::activeSceneName(), "level7");
    }
}

TEST_F(MoveTowardsTest, WithNoWaypointsTheCarStaysPutAndTheIntroWaitsForSkip) {
    loadIntro("");
    EXPECT_FALSE(mover->isMove);
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{"MoveTowards on Mission2/Car: no waypoints; it stays put"});
    frames(60 * 5);
    EXPECT_EQ(car->transform().position(), Vec3{});
    EXPECT_EQ(SceneManager::activeSceneName(), "intro");
}

// A frozen game: the car does not move and the wait after the route holds.
TEST_F(MoveTowardsTest, AFrozenGameHoldsTheCarAndTheWaitForTheLevel) {
    loadIntro(point("P1", {0, 0, 10}));
    frames(30);
    Time::setTimeScale(0);
    Vec3 at = car->transform().position();
    frames(120);
    EXPECT_EQ(car->transform().position(), at);
    Time::setTimeScale(1);
    while (mover->isMove)
        World::get().frame(1.0f / 60);
    Time::setTimeScale(0);
    frames(60 * 10);
    EXPECT_EQ(SceneManager::activeSceneName(), "intro");
    Time::setTimeScale(1);
    frames(60 * 3 + 2);
    EXPECT_EQ(SceneManager::activeSceneName(), "level7");
}

}  // namespace
}  // namespace dig::test
