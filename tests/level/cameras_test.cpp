// The level's cameras: the chase camera, the mini-map camera and its corner, and the vehicle
// camera's choice of the machine picked in the shop.
#include <gtest/gtest.h>

#include <cmath>

#include "level/CameraFollow.h"
#include "level/MiniMapCameraFollow.h"
#include "level/PlayerSelection.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class Cameras : public WorldTest {};

float headingOf(Vec3 v) {
    return std::atan2(v.x, v.z) * kRad2Deg;
}

// Settled behind (or, turned by `angle`, beside or in front of) the target, looking at it.
TEST_F(Cameras, TheChaseCameraSettlesOnTheTargetsHeadingPlusItsAngle) {
    struct Case {
        float targetHeading;
        int angle;
    } cases[] = {{0, 0}, {90, 0}, {-135, 0}, {0, 180}, {30, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        World::get().unloadAll();
        GameObject* car = createObject("Car");
        car->transform().setPosition({4, 2, -3});
        car->transform().setEulerAngles({0, c.targetHeading, 0});
        GameObject* cam = createObject("Cam");
        auto* follow = cam->addComponent<CameraFollow>();
        follow->target = &car->transform();
        follow->angle = c.angle;
        frames(600);  // ten seconds: settled
        const Vec3 from = car->transform().position() - cam->transform().position();
        EXPECT_NEAR(std::hypot(from.x, from.z), 6.4f, 1e-2f);
        EXPECT_NEAR(cam->transform().position().y, 2 + 1.4f, 1e-2f);
        // The camera's view runs along the wanted heading, onto the target.
        const float wanted = c.targetHeading + static_cast<float>(c.angle);
        EXPECT_NEAR(std::remainder(headingOf(from) - wanted, 360.0f), 0, 0.2f);
        EXPECT_LT(angleBetween(cam->transform().rotation(), Quat::lookRotation(from)), 0.1f);
    }
}

TEST_F(Cameras, TheChaseCameraEasesAtItsRatesAndTurnsTheShorterWay) {
    GameObject* car = createObject("Car");
    car->transform().setEulerAngles({0, 10, 0});
    GameObject* cam = createObject("Cam");
    cam->transform().setPosition({0, 5, 0});
    cam->transform().setEulerAngles({0, 350, 0});
    auto* follow = cam->addComponent<CameraFollow>();
    follow->target = &car->transform();
    frames(1, 0.1f);
    // Height: 5 towards 1.4 by 2 x 0.1 of the way; heading 350 towards 10 through north, by
    // 3 x 0.1 of the 20 degrees.
    EXPECT_NEAR(cam->transform().position().y, 5 + (1.4f - 5) * 0.2f, 1e-4f);
    const Vec3 from = car->transform().position() - cam->transform().position();
    EXPECT_NEAR(headingOf(from), -10 + 20 * 0.3f, 0.05f);
}

TEST_F(Cameras, TheMiniMapFollowsTheChosenMachineAtItsOwnHeight) {
    struct Case {
        int chosen;
        const char* followed;
    } cases[] = {{0, "M0"}, {2, "M2"}, {3, "Wired"}, {-1, "Wired"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        World::get().unloadAll();
        PlayerSelection::SelectCount = c.chosen;
        GameObject* wired = createObject("Wired");
        auto* map = createObject("Map")->addComponent<MiniMapCameraFollow>();
        map->target = &wired->transform();
        map->height = 40;
        for (int i = 0; i < 3; ++i) {
            GameObject* m = createObject("M" + std::to_string(i));
            m->transform().setPosition({10.0f * static_cast<float>(i), 3.0f + i, 5});
            map->player.push_back(&m->transform());
        }
        wired->transform().setPosition({-7, 1, -8});
        frames(1);
        Transform* followed = &GameObject::find(c.followed)->transform();
        EXPECT_EQ(map->target.get(), followed);
        followed->setPosition({followed->position().x, 25, 9});
        frames(1);
        EXPECT_LT(distance(map->transform().position(), Vec3{followed->position().x, 40, 9}),
                  1e-4f);
    }
}

// While the object it hides for is shown (the arm panel over the map's corner), the map's camera
// and the radars on it are off; once it goes, they are back.
TEST_F(Cameras, TheMiniMapStandsAsideWhileItsHideWhileObjectIsShown) {
    GameObject* panel = createObject("ArmPanel");
    panel->setActive(false);
    GameObject* mapObj = createObject("Map");
    auto* cam = mapObj->addComponent<Camera>();
    auto* map = mapObj->addComponent<MiniMapCameraFollow>();
    map->target = &createObject("Machine")->transform();
    map->hideWhile = panel;
    GameObject* frame = createObject("Frame");
    frame->transform().setParent(&mapObj->transform());
    auto* radar = frame->addComponent<RadarSystem>();
    frames(1);
    EXPECT_TRUE(cam->enabled());
    EXPECT_TRUE(radar->enabled());
    panel->setActive(true);
    frames(1);
    EXPECT_FALSE(cam->enabled()) << "no map under the panel";
    EXPECT_FALSE(radar->enabled());
    panel->setActive(false);
    frames(1);
    EXPECT_TRUE(cam->enabled());
    EXPECT_TRUE(radar->enabled());
}

TEST_F(Cameras, TheMiniMapCopiesTheTargetsRotationOnlyWhenAsked) {
    GameObject* anchor = createObject("Anchor");
    anchor->transform().setEulerAngles({90, 30, 0});
    auto* map = createObject("Map")->addComponent<MiniMapCameraFollow>();
    map->transform().setEulerAngles({90, 0, 0});
    map->target = &anchor->transform();
    frames(1);
    EXPECT_LT(angleBetween(map->transform().rotation(), Quat::euler({90, 0, 0})), 0.01f);
    map->rotataion = true;
    frames(1);
    EXPECT_LT(angleBetween(map->transform().rotation(), anchor->transform().rotation()), 0.01f);
}

// The map is a square of the same screen pixels as the radar laid over it, at any aspect.
TEST_F(Cameras, TheMiniMapIsASquareInItsCorner) {
    struct Case {
        int w, h;
        AlignmentRadar corner;
        float left, top, side;  // GUI pixels, y down
    } cases[] = {
        {800, 480, AlignmentRadar::RightTop, 680 - 10, 60, 120},
        {1280, 720, AlignmentRadar::RightTop, 1280 - 192 - 16, 90, 192},
        {1024, 768, AlignmentRadar::LeftBot, 12.8f, 768 - 153.6f - 96, 153.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        World::get().unloadAll();
        Screen::setSize(c.w, c.h);
        GameObject* o = createObject("Map");
        auto* cam = o->addComponent<Camera>();
        auto* map = o->addComponent<MiniMapCameraFollow>();
        map->corner = c.corner;
        map->mapSize = 120;
        map->offset = c.corner == AlignmentRadar::RightTop ? Vec2{-10, 60} : Vec2{10, -60};
        frames(1);
        int x, y, w, h;
        cam->viewportPixels(x, y, w, h);
        EXPECT_NEAR(static_cast<float>(w), c.side, 1.01f);
        EXPECT_NEAR(w, h, 1);  // rounded to whole pixels on each side
        EXPECT_NEAR(static_cast<float>(x), c.left, 1.01f);
        EXPECT_NEAR(static_cast<float>(c.h - (y + h)), c.top, 1.01f);
    }
}

// The vehicle camera of a level takes the chosen machine's follow target and fixed view.
TEST_F(Cameras, TheVehicleCameraStartsOnTheChosenMachine) {
    struct Case {
        int chosen;
        int fpViews;  // how many fixed views the scene lists
        const char* target;
        const char* fixed;  // null: none
    } cases[] = {{2, 3, "M2", "V2"},
                 {0, 3, "M0", "V0"},
                 {2, 2, "M2", nullptr},
                 {3, 3, "Wired", "WiredView"},
                 {-1, 3, "Wired", "WiredView"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        World::get().unloadAll();
        PlayerSelection::SelectCount = c.chosen;
        GameObject* cam = createObject("MainCamera");
        auto* vcc = cam->addComponent<VehicleCameraController>();
        vcc->target = &createObject("Wired")->transform();
        vcc->targetFixedPosition = &createObject("WiredView")->transform();
        for (int i = 0; i < 3; ++i) {
            vcc->playerTargets.push_back(&createObject("M" + std::to_string(i))->transform());
            if (i < c.fpViews)
                vcc->playerFPViews.push_back(&createObject("V" + std::to_string(i))->transform());
        }
        frames(1);
        EXPECT_EQ(vcc->target.get(), &GameObject::find(c.target)->transform());
        if (c.fixed) {
            EXPECT_EQ(vcc->targetFixedPosition.get(), &GameObject::find(c.fixed)->transform());
        } else {
            EXPECT_EQ(vcc->targetFixedPosition.get(), nullptr);
        }
    }
}

}  // namespace
}  // namespace dig::test
