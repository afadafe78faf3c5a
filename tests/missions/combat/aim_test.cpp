// The aim: the touch area's placement on the screen and its drag reading, and the controller
// that eases the camera's yaw and pitch after the drag.
#include <gtest/gtest.h>

#include <vector>

#include "missions/combat/TouchScreenController.h"
#include "missions/combat/TouchScreenVal.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class Aim : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::setSize(801, 481);  // odd, so the halves are rounded down
    }
    void TearDown() override {
        Screen::setSize(1280, 720);
        WorldTest::TearDown();
    }
};

struct AnchorCase {
    TouchPosition anchor;
    float x, y;  // where a 100 x 50 area with offset (10, 20) lands
};

class Anchors : public Aim, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, AreaIsPlacedFromItsAnchorOnTheScreen) {
    const AnchorCase& c = GetParam();
    TouchScreenVal area;
    area.Position = c.anchor;
    area.ButtonArea = Rect(10, 20, 100, 50);
    area.Initial();
    EXPECT_EQ(area.AreaTouch, Rect(c.x, c.y, 100, 50));
    EXPECT_EQ(area.buttonPositionInitial, Vec2(c.x + 50, c.y + 25));
}

// W = 801, H = 481: W/2 = 400, H/2 = 240.
INSTANTIATE_TEST_SUITE_P(
    AllNine, Anchors,
    ::testing::Values(AnchorCase{TouchPosition::Top, 10 + 350, 20},
                      AnchorCase{TouchPosition::Middle, 10 + 350, 20 + 215},
                      AnchorCase{TouchPosition::Bottom, 10 + 350, 20 + 431},
                      AnchorCase{TouchPosition::TopLeft, 10, 20},
                      AnchorCase{TouchPosition::TopRight, 10 + 701, 20},
                      AnchorCase{TouchPosition::MiddleLeft, 10, 20 + 215},
                      AnchorCase{TouchPosition::MiddleRight, 10 + 701, 20 + 215},
                      AnchorCase{TouchPosition::BottomLeft, 10, 20 + 431},
                      AnchorCase{TouchPosition::BottomRight, 10 + 701, 20 + 431}));

TEST_F(Aim, AnchorsKeepTheirNumbersAndAnUnknownOneLeavesTheAreaWhereItWas) {
    EXPECT_EQ(static_cast<int>(TouchPosition::Top), 0);
    EXPECT_EQ(static_cast<int>(TouchPosition::Middle), 1);
    EXPECT_EQ(static_cast<int>(TouchPosition::BottomRight), 8);
    TouchScreenVal area;  // a new area sits in the middle
    EXPECT_EQ(area.Position, TouchPosition::Middle);
    area.ButtonArea = Rect(0, 0, 40, 40);
    area.Initial();
    const Rect before = area.AreaTouch;
    area.Position = static_cast<TouchPosition>(9);
    area.ButtonArea = Rect(5, 5, 10, 10);
    area.Initial();
    EXPECT_EQ(area.AreaTouch, before);
}

// A touch at GUI point (x, y) (origin top left), as the device reports it (origin bottom left).
Touch touchAt(float x, float y, TouchPhase phase) {
    Touch t;
    t.position = Vec2(x, static_cast<float>(Screen::height()) - y);
    t.phase = phase;
    return t;
}

TEST_F(Aim, DragReadsTheMotionOfATouchInsideTheArea) {
    TouchScreenVal area;
    area.Position = TouchPosition::TopLeft;
    area.ButtonArea = Rect(100, 100, 200, 100);  // x 100..300, y 100..200
    area.Initial();

    // Outside: nothing, the knob at rest.
    EXPECT_EQ(area.OnDragDirection(true, {touchAt(50, 150, TouchPhase::Moved)}), Vec2(0, 0));
    EXPECT_EQ(area.buttonPosition, Vec2(200, 150));
    EXPECT_FALSE(area.IsPressed);

    // The first frame of a touch gives no motion; the next the offset from there.
    EXPECT_EQ(area.OnDragDirection(true, {touchAt(150, 150, TouchPhase::Began)}), Vec2(0, 0));
    EXPECT_TRUE(area.IsPressed);
    EXPECT_EQ(area.buttonPosition, Vec2(150, 150));
    EXPECT_EQ(area.OnDragDirection(true, {touchAt(170, 140, TouchPhase::Moved)}), Vec2(20, -10));
    // With fixdrag the reference point went halfway: a finger held still gives half of it.
    EXPECT_EQ(area.OnDragDirection(true, {touchAt(170, 140, TouchPhase::Stationary)}),
              Vec2(10, -5));
    EXPECT_EQ(area.buttonPosition, Vec2(170, 140));

    // Without fixdrag: the offset from where the touch began, frame after frame.
    TouchScreenVal held = area;
    held.OnDragDirection(false, {touchAt(150, 150, TouchPhase::Began)});
    EXPECT_EQ(held.OnDragDirection(false, {touchAt(180, 150, TouchPhase::Moved)}), Vec2(30, 0));
    EXPECT_EQ(held.OnDragDirection(false, {touchAt(180, 150, TouchPhase::Stationary)}),
              Vec2(30, 0));

    // Two touches inside: the last decides. An ended touch lets go at the next refresh.
    std::vector<Touch> two = {touchAt(120, 120, TouchPhase::Began),
                              touchAt(290, 190, TouchPhase::Began)};
    area.OnDragDirection(true, two);
    EXPECT_EQ(area.buttonPosition, Vec2(290, 190));
    area.Refresh({touchAt(290, 190, TouchPhase::Ended)});
    EXPECT_FALSE(area.IsPressed);
}

TEST_F(Aim, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, want;
    } cases[] = {{-400, -60, 60, -40}, {370, -360, 360, 10},  {30, -60, 60, 30},
                 {-90, -60, 60, -60},  {800, -360, 360, 360}, {-720, -360, 360, -360}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TouchScreenController::ClampAngle(c.angle, c.min, c.max), c.want)
            << c.angle << " in " << c.min << ".." << c.max;
}

class AimController : public Aim {
  protected:
    void SetUp() override {
        Aim::SetUp();
        GameObject* host = createObject("MainCamera");
        host->transform().setLocalEulerAngles({10, 0, 0});
        cam_ = createObject("Rig");
        aim_ = host->addComponent<TouchScreenController>();
        aim_->PlayerCamera = cam_;
        frames(1);
    }
    GameObject* cam_ = nullptr;
    TouchScreenController* aim_ = nullptr;
};

TEST_F(AimController, CameraEasesTowardsTheTargetsAndKeepsItsStartingTilt) {
    aim_->rotationXtemp = 30;
    aim_->rotationYtemp = 90;  // clamped to the pitch limit
    frames(1);
    EXPECT_NEAR(aim_->rotationX, 10, 1e-4);  // a third of the way (delayMouse 3)
    EXPECT_FLOAT_EQ(aim_->rotationYtemp, 60);
    frames(200);
    EXPECT_NEAR(aim_->rotationX, 30, 1e-3);
    EXPECT_NEAR(aim_->rotationY, 60, 1e-3);
    const Quat want = Quat::euler({10, 0, 0}) * Quat::angleAxis(30, Vec3::up()) *
                      Quat::angleAxis(60, Vec3{-1, 0, 0});
    EXPECT_NEAR(angleBetween(cam_->transform().localRotation(), want), 0, 0.05);
    // Looking up: the camera's forward rises.
    EXPECT_GT(cam_->transform().forward().y, 0.5f);
}

TEST_F(AimController, YawWrapsToZeroAtAFullTurnAndStunDecays) {
    aim_->delayMouse = 1;
    aim_->rotationXtemp = 400;
    frames(1);
    EXPECT_FLOAT_EQ(aim_->rotationX, 0);
    EXPECT_FLOAT_EQ(aim_->rotationXtemp, 0);

    aim_->Stun(20);
    frames(1);
    EXPECT_NEAR(aim_->stunY, 19, 1e-4);
    aim_->Holdbreath(0);
    frames(1);
    EXPECT_NEAR(aim_->breathHolderVal, 0.9f, 1e-4);
}

TEST_F(AimController, NothingMovesWhileTheGameIsFrozen) {
    aim_->rotationXtemp = 45;
    Time::setTimeScale(0);
    frames(10);
    EXPECT_FLOAT_EQ(aim_->rotationX, 0);
    Time::setTimeScale(1);
}

}  // namespace
}  // namespace dig::test
