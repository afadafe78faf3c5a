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

class WorkView : public WorldTest {};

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
        GameObject* machine = createObject("Machine");
        GameObject* tool = createObject("Tool");
        tool->transform().setParent(&machine->transform(), false);
        tool->transform().setLocalPosition({0, 3, 6});
        GameObject* task = createObject("Task");
        task->transform().setPosition({0, 0.5f, 11});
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

}  // namespace
}  // namespace dig::test
