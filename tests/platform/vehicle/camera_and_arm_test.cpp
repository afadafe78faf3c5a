// The vehicle camera's modes and the excavator arm rig.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/excavator_arm.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// These tests build small scenes by hand, wire a camera controller or an excavator arm to plain
// objects, run frames and compare the resulting transforms with the component's own settings. The
// camera tests pick a mode and a target, then let the controller move the camera object; the fixed
// view is also checked straight after its call, with no frame in between. The arm test writes
// inputs as a player's controls would, and reads back joint angles and the messages the tool's
// recorder logs. Inputs stay set until they are overwritten, so the order of the steps matters in
// both.
class VehicleCamera : public WorldTest {};

// Another camera script that moves the camera late in every frame.
struct Shaker : Component {
    // Writes a spot far from the cars in these tests, so the fixed view only passes if its pose is
    // applied after this one in the frame.
    void lateUpdate() override { transform().setPosition({100, 100, 100}); }
};

// Moves its object forwards at a steady pace.
struct Driver : Component {
    // Scaled by the frame time, so the pace is 6 units a second whatever the frame length.
    void update() override { transform().translate({0, 0, 6 * Time::deltaTime()}); }
};

TEST_F(VehicleCamera, FixedViewTakesTheAnchorsPoseAtOnceAndKeepsIt) {
    GameObject* car = createObject("Player");
    GameObject* anchor = createObject("FPView");
    anchor->transform().setParent(&car->transform());
    anchor->transform().setLocalPosition({0, 2, 1});
    anchor->transform().setLocalEulerAngles({10, 0, 0});
    GameObject* camObj = createObject("MainCamera");
    camObj->addComponent<Camera>();
    camObj->addComponent<Shaker>();
    auto* vcc = camObj->addComponent<VehicleCameraController>();
    vcc->target = &car->transform();
    vcc->targetFixedPosition = &anchor->transform();
    // Runs the starting mode and the shaker first, so the camera has been moved about before the
    // fixed view is asked for.
    frames(2);
    vcc->DoFixedCamera();
    EXPECT_EQ(vcc->mode, CameraMode::Fixed);
    EXPECT_LT(distance(camObj->transform().position(), anchor->transform().position()), 1e-4f)
        << "placed at once, before any frame";
    // The anchor is a child of the car and is carried along by this move and turn, so a camera
    // that kept its first pose would fail the checks below.
    car->transform().setPosition({5, 0, 7});
    car->transform().setEulerAngles({0, 90, 0});
    frames(3);
    EXPECT_LT(distance(camObj->transform().position(), anchor->transform().position()), 1e-4f)
        << "kept there after every frame, over the other camera script";
    EXPECT_LT(angleBetween(camObj->transform().rotation(), anchor->transform().rotation()), 0.01f);
    // Without an anchor the fixed view is the target's own pose.
    vcc->targetFixedPosition = nullptr;
    // Called again because the next check comes with no frame in between; this call is what moves
    // the camera from the old anchor to the car.
    vcc->DoFixedCamera();
    EXPECT_LT(distance(camObj->transform().position(), car->transform().position()), 1e-4f);
}

TEST_F(VehicleCamera, SmoothFollowChasesFromBehindAndLooksAtTheTarget) {
    GameObject* car = createObject("Player");
    car->transform().setEulerAngles({0, 40, 0});
    car->addComponent<Driver>();
    GameObject* camObj = createObject("MainCamera");
    camObj->addComponent<Camera>();
    auto* vcc = camObj->addComponent<VehicleCameraController>();
    vcc->mode = CameraMode::SmoothFollow;
    vcc->target = &car->transform();
    frames(300);
    Transform& cam = camObj->transform();
    Vec3 toCam = cam.position() - car->transform().position();
    // The dot product is the camera's offset measured along the car's heading, negative behind it.
    // It must be at least 60% of the set distance back, which leaves room for the smoothing while
    // the car drives on.
    EXPECT_LT(dot(toCam, car->transform().forward()), -vcc->distance * 0.6f) << "behind it";
    EXPECT_GT(toCam.y, vcc->height * 0.8f) << "above it";
    Vec3 look = car->transform().position() + Vec3{0, vcc->lookHeight, 0};
    // A cosine above 0.999 means the view is less than about 2.6 degrees off the look point.
    EXPECT_GT(dot(cam.forward(), normalize(look - cam.position())), 0.999f) << "looking at it";
    // A sudden turn of the target is followed smoothly, not in one jump.
    car->transform().setEulerAngles({0, 130, 0});
    // The car has just turned 90 degrees on the spot. A camera held rigidly behind it would jump
    // about 1.4 times its distance in the next frame.
    Vec3 before = cam.position();
    frames(1);
    EXPECT_LT(distance(cam.position(), before), 2.0f);
}

TEST_F(VehicleCamera, TheChaseCameraComesInFrontOfAWallThatWouldHideTheVehicle) {
    GameObject* car = box("Player", {0, 0, 0}, {2, 2, 4});  // its own shape never counts
    // Spans x from -10 to 10 and y from -2 to 8. The near face is at z = -5 + 0.5 = -4.5, the
    // bound checked below.
    GameObject* wall = box("QuarryWall", {0, 3, -5}, {20, 10, 1});
    GameObject* stone = box("Stone", {0, 2.5f, -2.5f}, {0.5f, 0.5f, 0.5f});
    stone->addComponent<Rigidbody>()->isKinematic = true;  // loose things do not push the camera
    GameObject* camObj = createObject("MainCamera");
    camObj->addComponent<Camera>();
    auto* vcc = camObj->addComponent<VehicleCameraController>();
    vcc->target = &car->transform();
    frames(60);
    float z = camObj->transform().position().z;
    EXPECT_GT(z, -4.5f) << "in front of the wall face at z = -4.5";
    EXPECT_LT(z, -2.0f) << "as far back as the wall allows";
    RaycastHit hit;
    Vec3 look{0, vcc->lookHeight, 0};
    Vec3 from = camObj->transform().position();
    ASSERT_TRUE(Physics::raycast(Ray{from, normalize(look - from)}, hit));
    // The stone may be the first thing the ray meets, since the camera does not come forward for
    // it. A hit on the wall would mean the camera is behind it.
    EXPECT_TRUE(hit.gameObject() == car || hit.gameObject() == stone) << "the vehicle is in sight";
    wall->setActive(false);
    frames(240);
    EXPECT_LT(camObj->transform().position().z, -vcc->distance * 0.9f) << "back at its distance";
}

TEST_F(VehicleCamera, MouseOrbitCirclesTheTargetAsThePointerDrags) {
    GameObject* car = createObject("Player");
    GameObject* camObj = createObject("MainCamera");
    camObj->addComponent<Camera>();
    auto* vcc = camObj->addComponent<VehicleCameraController>();
    vcc->mode = CameraMode::MouseOrbit;
    vcc->target = &car->transform();
    frames(1);
    Vec3 look = Vec3{0, vcc->lookHeight, 0};
    EXPECT_NEAR(distance(camObj->transform().position(), look), vcc->orbitDistance, 1e-3f);
    // The button goes down one frame before the pointer moves, so the drag is measured from (100,
    // 100) and the yaw comes to 100 pixels times the sensitivity.
    Input::feedPointerPosition({100, 100});
    Input::feedPointerButton(1, true);
    frames(1);
    Input::feedPointerPosition({200, 100});
    frames(1);
    Input::feedPointerButton(1, false);
    frames(1);
    EXPECT_NEAR(vcc->orbitYaw, 100 * vcc->orbitSensitivity, 1e-3f);
    Vec3 off = camObj->transform().position() - look;
    EXPECT_LT(off.x, -1) << "the camera circles to the target's left as the pointer goes right";
    // The drag changes only the direction from the look point; the radius has to stay the orbit
    // distance.
    EXPECT_NEAR(length(off), vcc->orbitDistance, 1e-3f);
}

class Arm : public WorldTest {};

TEST_F(Arm, JointsTurnAtTheirSpeedWithinLimitsAndTheToolTouchesVolumes) {
    // A machine held still (as after a drill point), an upper structure, a boom reaching
    // forwards and a hammer at its tip; a rock volume off to the right.
    GameObject* ex = box("Excavator", {0, 0, 0}, {3, 1, 4});
    ex->addComponent<Rigidbody>()->isKinematic = true;
    GameObject* cab = createObject("Cab");
    cab->transform().setParent(&ex->transform(), false);
    GameObject* boom = createObject("Boom");
    boom->transform().setParent(&cab->transform(), false);
    boom->transform().setLocalPosition({0, 1, 1});
    GameObject* tool = createObject("Hammer");
    tool->transform().setParent(&boom->transform(), false);
    tool->transform().setLocalPosition({0, 0, 5});
    tool->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    Recorder* toolLog = tool->addComponent<Recorder>();
    // At rest the tool is at (0, 1, 6), so a level swing carries it round a circle of radius 6.
    // The rock reaches to z = 1, and with the tool's half size of 0.25 they meet at about 78
    // degrees, inside the 45 to 90 checked at the end.
    triggerVolume("Rock", {6, 1, 0}, {2, 2, 2});
    auto* arm = ex->addComponent<ExcavatorArm>();
    arm->swingJoint = &cab->transform();
    arm->boomJoint = &boom->transform();
    arm->toolJoint = &tool->transform();
    arm->awake();  // the joints were wired after the component woke
    frames(1, 0.02f);
    // Nothing above gives the tool a rigidbody, so one found here was added by the arm.
    ASSERT_NE(tool->getComponent<Rigidbody>(), nullptr) << "the tool carries its collider";
    EXPECT_TRUE(tool->getComponent<Rigidbody>()->isKinematic);

    arm->boomInput = 1;
    frames(50, 0.02f);
    EXPECT_NEAR(arm->boomAngle, arm->boomSpeed, 0.05f) << "one second at full input";
    // The boom pin is at y = 1 with the tool 5 out, so at 15 degrees the tool is at 1 + 5 * 0.259
    // = 2.29. Being higher shows that the angle raises the tool and is not just a number.
    EXPECT_GT(tool->transform().position().y, 1 + 5 * std::sin(15 * kDeg2Rad)) << "raised";
    frames(200, 0.02f);
    // Compared exactly: the angle has to land on the limit itself, not come close to it or run
    // past.
    EXPECT_EQ(arm->boomAngle, arm->boomMax);
    arm->boomInput = -1;
    frames(250, 0.02f);
    EXPECT_EQ(arm->boomAngle, arm->boomMin);
    arm->boomInput = 0;
    // Sets the boom level again, so the tool sweeps at y = 1, the height of the rock's centre, and
    // not at the low end of its travel.
    arm->boomAngle = 0;

    EXPECT_TRUE(toolLog->log.empty()) << "the tool never touches its own machine";
    arm->swingInput = 1;  // the tool sweeps round to the right, through the rock
    int steps = 0;
    // Stops at the first message, so the swing angle read afterwards is the one at contact. The
    // 200 steps, 4 seconds, keep a missed contact from looping for ever.
    while (toolLog->log.empty() && steps < 200) {
        frames(1, 0.02f);
        ++steps;
    }
    ASSERT_FALSE(toolLog->log.empty());
    EXPECT_EQ(toolLog->log.front(), "enter Rock");
    EXPECT_GT(arm->swingAngle, 45);
    EXPECT_LT(arm->swingAngle, 90);
}

}  // namespace
}  // namespace dig::test
