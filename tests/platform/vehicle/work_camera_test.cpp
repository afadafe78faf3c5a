// The work camera: it frames the tool and the job's target, from the side of the arm that
// scenery leaves open, never inside terrain, and it hands the view back when switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "platform/vehicle/work_camera.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class WorkView : public WorldTest {
  protected:
    // "Machine" with its "Tool" 3 m up and 6 m ahead, and the job's "Task" 11 m ahead on the
    // ground; returns the tool.
    GameObject* machineWithTool() {
        GameObject* machine = createObject("Machine");
        GameObject* tool = createObject("Tool");
        tool->transform().setParent(&machine->transform(), false);
        tool->transform().setLocalPosition({0, 3, 6});
        createObject("Task")->transform().setPosition({0, 0.5f, 11});
        return tool;
    }
};

struct Block {
    Vec3 centre, size;
    bool holds(Vec3 p) const {
        return std::fabs(p.x - centre.x) < size.x / 2 && std::fabs(p.y - centre.y) < size.y / 2 &&
               std::fabs(p.z - centre.z) < size.z / 2;
    }
};

// The angle between the camera's view and a point, in degrees.
float offAxis(const Transform& cam, Vec3 p) {
    Vec3 d = p - cam.position();
    float c = dot(cam.forward(), d) / length(d);
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * kRad2Deg;
}

TEST_F(WorkView, FramesToolAndTargetFromOpenGroundNeverInsideIt) {
    struct Case {
        const char* what;
        std::vector<Block> scenery;  // besides the ground, whose top is at y = 0
    } cases[] = {
        {"open ground", {}},
        {"a hill on the right of the arm", {{{14, 5, 6}, {16, 10, 40}}}},
        {"a bank rising on the left", {{{-12, 4, 6}, {12, 8, 40}}}},
        {"walls on both sides and behind",
         {{{9, 6, 6}, {2, 12, 40}}, {{-9, 6, 6}, {2, 12, 40}}, {{0, 6, -12}, {40, 12, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldTest::TearDown();
        WorldTest::SetUp();
        ground(200);
        for (size_t i = 0; i < c.scenery.size(); ++i)
            box("Rock" + std::to_string(i), c.scenery[i].centre, c.scenery[i].size);
        GameObject* tool = machineWithTool();
        GameObject* machine = GameObject::find("Machine");
        GameObject* task = GameObject::find("Task");
        GameObject* camObj = createObject("PlayCamera");
        camObj->transform().setPosition({0, 4, -9});
        Camera* cam = camObj->addComponent<Camera>();
        auto* chase = camObj->addComponent<VehicleCameraController>();
        chase->target = &machine->transform();
        auto* work = camObj->addComponent<WorkCamera>();
        work->subject = &tool->transform();
        frames(2);
        const Vec3 chaseSpot = camObj->transform().position();

        work->ToggleView();
        frames(30);
        const Transform& t = camObj->transform();
        const Vec3 p = t.position();
        EXPECT_GT(p.y, 0.5f) << "above the ground";
        for (const Block& b : c.scenery)
            EXPECT_FALSE(b.holds(p)) << "inside scenery at " << p.x << " " << p.y << " " << p.z;
        for (Vec3 framed : {tool->transform().position(), task->transform().position()})
            EXPECT_LT(offAxis(t, framed), cam->fieldOfView / 2) << "in the picture";
        EXPECT_GT(length(p - tool->transform().position()), 2.0f) << "not on top of the tool";

        work->ToggleView();
        frames(120);
        EXPECT_LT(length(camObj->transform().position() - chaseSpot), 0.5f)
            << "switched off, the chase view is back";
    }
}

TEST_F(WorkView, TheKeySwitchesIt) {
    GameObject* tool = createObject("Tool");
    GameObject* camObj = createObject("Cam");
    camObj->addComponent<Camera>();
    auto* work = camObj->addComponent<WorkCamera>();
    work->subject = &tool->transform();
    frames(1);
    EXPECT_FALSE(work->on) << "off until the player asks";
    Input::feedKey(KeyCode::C, true);
    frames(1);
    Input::feedKey(KeyCode::C, false);
    frames(1);
    EXPECT_TRUE(work->on);
    Input::feedKey(KeyCode::C, true);
    frames(1);
    Input::feedKey(KeyCode::C, false);
    frames(1);
    EXPECT_FALSE(work->on);
}

// The operator's fixed view puts the camera object on its spot every frame; the work view
// still goes all the way to its own place, the same as over the chase camera.
TEST_F(WorkView, ReachesItsPlaceOverEitherVehicleView) {
    for (CameraMode mode : {CameraMode::SmoothFollow, CameraMode::Fixed}) {
        SCOPED_TRACE(mode == CameraMode::Fixed ? "fixed view" : "chase view");
        WorldTest::TearDown();
        WorldTest::SetUp();
        ground(200);
        GameObject* tool = machineWithTool();
        GameObject* machine = GameObject::find("Machine");
        GameObject* task = GameObject::find("Task");
        GameObject* operatorSpot = createObject("OperatorView");
        operatorSpot->transform().setPosition({-2, 3, 0});
        GameObject* camObj = createObject("PlayCamera");
        Camera* cam = camObj->addComponent<Camera>();
        auto* vehicle = camObj->addComponent<VehicleCameraController>();
        vehicle->target = &machine->transform();
        vehicle->targetFixedPosition = &operatorSpot->transform();
        vehicle->mode = mode;
        auto* work = camObj->addComponent<WorkCamera>();
        work->subject = &tool->transform();
        frames(2);
        work->ToggleView();
        frames(2);
        const Vec3 placed = camObj->transform().position();
        frames(60);
        const Transform& t = camObj->transform();
        EXPECT_LT(length(t.position() - placed), 0.3f) << "it stays where it was placed";
        EXPECT_GT(length(t.position() - operatorSpot->transform().position()), 4.0f);
        for (Vec3 framed : {tool->transform().position(), task->transform().position()})
            EXPECT_LT(offAxis(t, framed), cam->fieldOfView / 2) << "in the picture";
    }
}

// Turned towards the machine's back by `behind`: square to the job at 0, behind it at 90, and
// the tool and the target in the picture either way.
TEST_F(WorkView, TurnsTowardsTheMachinesBackBy) {
    for (float behind : {0.0f, 35.0f, 90.0f}) {
        SCOPED_TRACE(behind);
        WorldTest::TearDown();
        WorldTest::SetUp();
        ground(200);
        GameObject* tool = machineWithTool();
        GameObject* task = GameObject::find("Task");
        GameObject* camObj = createObject("PlayCamera");
        Camera* cam = camObj->addComponent<Camera>();
        auto* work = camObj->addComponent<WorkCamera>();
        work->subject = &tool->transform();
        work->behind = behind;
        work->ToggleView();
        frames(2);
        const Transform& t = camObj->transform();
        const Vec3 look = (tool->transform().position() + task->transform().position()) * 0.5f;
        Vec3 from = t.position() - look;
        from.y = 0;
        // The job's line runs along +z: the camera's bearing from it, 0 square, 90 behind.
        const float bearing = std::atan2(-from.z, std::fabs(from.x)) * kRad2Deg;
        EXPECT_NEAR(bearing, behind, 1.0f);
        for (Vec3 framed : {tool->transform().position(), task->transform().position()})
            EXPECT_LT(offAxis(t, framed), cam->fieldOfView / 2) << "in the picture";
    }
}

// A job that moves on: the first shown of the targets is framed, the last one framed stays
// while none is shown, and the view (and its key) belong to the times `showWith` is shown.
TEST_F(WorkView, FollowsTheShownTargetWhileItsControlsAreUp) {
    ground(200);
    GameObject* crane = createObject("Crane");
    GameObject* hook = createObject("Hook");
    hook->transform().setParent(&crane->transform(), false);
    hook->transform().setLocalPosition({0, 6, 10});
    GameObject* pick = createObject("Pick");
    pick->transform().setPosition({0, 0, 12});
    GameObject* drop = createObject("Drop");
    drop->transform().setPosition({30, 0, 12});
    drop->setActive(false);
    GameObject* controls = createObject("CraneUI");
    GameObject* camObj = createObject("PlayCamera");
    camObj->transform().setPosition({0, 8, -15});
    Camera* cam = camObj->addComponent<Camera>();
    auto* work = camObj->addComponent<WorkCamera>();
    work->subject = &hook->transform();
    work->targets = {&pick->transform(), &drop->transform()};
    work->showWith = controls;
    frames(1);
    auto settle = [&](Vec3 expectFramed, const char* what) {
        SCOPED_TRACE(what);
        frames(30);
        EXPECT_TRUE(work->showing());
        EXPECT_LT(offAxis(camObj->transform(), expectFramed), cam->fieldOfView / 2);
    };
    work->ToggleView();
    settle(pick->transform().position(), "the pick shown");
    EXPECT_EQ(work->target.get(), &pick->transform());
    pick->setActive(false);
    settle(pick->transform().position(), "none shown: the pick stays");
    EXPECT_EQ(work->target.get(), &pick->transform());

    // The controls go (the crane drives): the view is left alone, the key does nothing.
    controls->setActive(false);
    camObj->transform().setPosition({0, 8, -15});
    frames(5);
    EXPECT_FALSE(work->showing());
    EXPECT_LT(length(camObj->transform().position() - Vec3{0, 8, -15}), 0.01f);
    Input::feedKey(KeyCode::C, true);
    frames(1);
    Input::feedKey(KeyCode::C, false);
    frames(1);
    EXPECT_TRUE(work->on) << "still chosen for the next place";

    // At the next place the drop is shown: framed there, placed at once.
    crane->transform().setPosition({30, 0, 0});
    drop->setActive(true);
    controls->setActive(true);
    frames(1);
    EXPECT_TRUE(work->showing());
    EXPECT_EQ(work->target.get(), &drop->transform());
    EXPECT_GT(camObj->transform().position().x, 15) << "not swept in from the yard";
    settle(drop->transform().position(), "the drop shown");
}

}  // namespace
}  // namespace dig::test
