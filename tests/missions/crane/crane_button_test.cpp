// The crane's pick and drop cycles: taps on the 3D targets go through a real ray cast from the
// camera through the pointer; the cycles swap the wall pieces and let the crane go.
#include <gtest/gtest.h>

#include "missions/crane/CraneButton.h"
#include "platform/anim/animation.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Length in seconds of each simulated frame here; the times noted in the tests are frame counts
// multiplied by it.
constexpr float kStep = 0.02f;

// Both scale keys are equal, so the clip runs for three seconds without changing the crane. The
// name passed in is the one IsPlaying is asked about later.
AnimationClip clip(const std::string& name) {
    std::string error;
    AnimationClip c = AnimationClip::parse(
        R"({"length": 3, "curves": [{"path": "", "property": "localScale",
            "keys": [[0, [1, 1, 1]], [3, [1, 1, 1]]]}]})",
        name, error);
    EXPECT_TRUE(error.empty()) << error;
    return c;
}

// One scene serves all the tests: a parked crane, a camera and two trigger volumes to tap. Objects
// that a cycle should reveal start hidden and the stacked piece starts visible, so each swap shows
// up as a change of activeSelf.
class Cycles : public WorldTest {
  protected:
    GameObject* crane = nullptr;
    CraneButton* cb = nullptr;
    Rigidbody* rb = nullptr;
    Camera* cam = nullptr;
    Animation* anim = nullptr;
    GameObject *pick = nullptr, *drop = nullptr, *hookWall = nullptr, *arrow = nullptr;
    GameObject *driving = nullptr, *next = nullptr, *stacked = nullptr, *placed = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        Screen::setSize(1280, 720);
        ground();
        crane = machine("Player", {0, 1.2f, 0});
        rb = crane->getComponent<Rigidbody>();
        // The end of a cycle clears this flag, which is how the tests see that the crane has been
        // let go.
        rb->isKinematic = true;  // parked
        GameObject* camObj = createObject("PlayCamera");
        cam = camObj->addComponent<Camera>();
        camObj->transform().setPosition({0, 6, -12});
        // The camera aims midway between the targets. They span x from -5 to -3 and from 3 to 5,
        // which leaves a gap around x = 0 for a tap that misses.
        camObj->transform().lookAt({0, 1, 12});
        pick = triggerVolume("PickTarget", {-4, 1.5f, 12}, {2, 3, 2});
        drop = triggerVolume("DropTarget", {4, 1.5f, 12}, {2, 3, 2});
        anim = crane->addComponent<Animation>();
        // Nothing may play by itself, or IsPlaying would be true without a tap.
        anim->playAutomatically = false;
        anim->clip = clip("Pick");
        anim->AddClip(clip("Drop"));
        hookWall = hidden("HookWall");
        arrow = hidden("CraneArrow");
        driving = hidden("DrivingControls");
        next = hidden("WallPlace");
        stacked = createObject("Stacked");
        placed = hidden("Placed");
        cb = crane->addComponent<CraneButton>();
        cb->cam = cam;
        // Despite their names, these two fields take the objects to tap: craneanimator the pick
        // target and craneunanimator the drop target.
        cb->craneanimator = pick;
        cb->craneunanimator = drop;
        cb->Crane = crane;
        cb->HookWall = hookWall;
        cb->CraneArrow = arrow;
        cb->Gameplay = driving;
        // A pick hides the Wallhide entry at index i and later shows the craneparking entry; a
        // drop shows the WallShow entry at index j. With one entry in each list, only index 0 has
        // a piece.
        cb->Wallhide = {stacked};
        cb->WallShow = {placed};
        cb->craneparking = {next};
        frames(2, kStep);
    }

    // A tap at the pixel where the player sees `world`: down in one frame, up in the next.
    void tapAt(Vec3 world) {
        Vec3 s = cam->worldToScreenPoint(world);
        tapPixel({s.x, s.y});
    }
    // The position goes in before the press, because the ray is cast from wherever the pointer is
    // in the frame the button goes down. Press and release take a frame each, so a tap uses 0.04 s
    // of the cycle it starts.
    void tapPixel(Vec2 p) {
        Input::feedPointerPosition(p);
        Input::feedPointerButton(0, true);
        frames(1, kStep);
        Input::feedPointerButton(0, false);
        frames(1, kStep);
    }
};

// Both indices start at -1 and a tap advances only its own. The pick then has two stages: the
// pieces swap at 3 s, and the crane is released with its controls, next place and arrow at 5 s.
TEST_F(Cycles, ATapOnThePickTargetLiftsThePieceAndLetsTheCraneGoAfterFiveSeconds) {
    EXPECT_EQ(cb->i, -1);
    EXPECT_EQ(cb->j, -1);
    tapAt({-4, 1.5f, 12});
    EXPECT_EQ(cb->i, 0) << "the first pick uses index 0";
    EXPECT_EQ(cb->j, -1);
    EXPECT_FALSE(pick->activeSelf());
    EXPECT_TRUE(anim->IsPlaying("Pick"));
    EXPECT_EQ(cb->hit.gameObject(), pick) << "the cast that found it";
    // The tap's two frames count as well: 148 x 0.02 = 2.96 s, just short of the swap.
    frames(146, kStep);  // 2.96 s after the tap
    EXPECT_TRUE(stacked->activeSelf());
    frames(4, kStep);  // 3.04 s
    EXPECT_FALSE(stacked->activeSelf());
    EXPECT_TRUE(hookWall->activeSelf());
    frames(96, kStep);  // 4.96 s: still held, nothing else shown yet
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(driving->activeSelf());
    frames(4, kStep);
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(driving->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(arrow->activeSelf());
}

TEST_F(Cycles, ATapOnTheDropTargetSetsThePieceAndLetsTheCraneGoAfterThreeSeconds) {
    // This test goes straight to the drop, so the piece on the hook is shown by hand, as a
    // finished pick would leave it.
    hookWall->setActive(true);
    frames(1, kStep);
    tapAt({4, 1.5f, 12});
    EXPECT_EQ(cb->j, 0);
    EXPECT_EQ(cb->i, -1);
    EXPECT_FALSE(drop->activeSelf());
    EXPECT_TRUE(anim->IsPlaying("Drop"));
    EXPECT_TRUE(logged("init"));
    // The drop swaps its pieces after one second, sooner than the pick does, but keeps the crane
    // held until three.
    frames(52, kStep);  // 1.06 s
    EXPECT_FALSE(hookWall->activeSelf());
    EXPECT_TRUE(placed->activeSelf());
    EXPECT_TRUE(rb->isKinematic);
    frames(96, kStep);  // 2.98 s
    EXPECT_TRUE(rb->isKinematic);
    frames(3, kStep);
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_FALSE(driving->activeSelf()) << "a drop shows nothing of its own";
}

TEST_F(Cycles, TapsThatMissOrComeWhileACycleRunsDoNothing) {
    // The sky, the ground beside the targets, the gap between them.
    for (Vec2 p : {Vec2{640, 700}, Vec2{20, 20}})
        tapPixel(p);
    tapAt({0, 1.5f, 12});
    EXPECT_EQ(cb->i, -1);
    EXPECT_EQ(cb->j, -1);
    EXPECT_TRUE(pick->activeSelf());
    EXPECT_TRUE(drop->activeSelf());
    // The pointer held down over a target is not a new tap.
    Vec3 s = cam->worldToScreenPoint({-4, 1.5f, 12});
    // Only the position is fed here, so pointing at a target without a press starts nothing.
    Input::feedPointerPosition({s.x, s.y});
    frames(3, kStep);
    EXPECT_EQ(cb->i, -1);

    tapAt({-4, 1.5f, 12});
    ASSERT_EQ(cb->i, 0);
    EXPECT_TRUE(cb->busy());
    // The drop target during the pick, and the pick target's place (it is hidden now).
    tapAt({4, 1.5f, 12});
    tapAt({-4, 1.5f, 12});
    EXPECT_EQ(cb->i, 0);
    EXPECT_EQ(cb->j, -1);
    EXPECT_TRUE(drop->activeSelf());
    // With the three taps before it this makes 256 frames, or 5.12 s, enough for the pick to end.
    // The taps made meanwhile were dropped and not queued, so the drop needs a fresh one.
    frames(250, kStep);
    EXPECT_FALSE(cb->busy());
    tapAt({4, 1.5f, 12});
    EXPECT_EQ(cb->j, 0) << "once the pick is over the drop takes its tap";
}

TEST_F(Cycles, APressOnAnOnScreenControlOverATargetIsNoTap) {
    GameObject* canvas = createObject("CraneUI");
    canvas->addComponent<Canvas>();
    GameObject* panel = createObject("Panel");
    panel->transform().setParent(&canvas->transform(), false);
    auto* rt = panel->addComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas, so a
    // tap at any target's pixel lands on it first.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    panel->addComponent<Image>();
    // The new panel gets one frame to take its place before the tap is tried.
    frames(1, kStep);
    tapAt({-4, 1.5f, 12});
    EXPECT_EQ(cb->i, -1);
    EXPECT_TRUE(pick->activeSelf());
    panel->setActive(false);
    frames(1, kStep);
    tapAt({-4, 1.5f, 12});
    EXPECT_EQ(cb->i, 0) << "with the panel gone the same tap reaches the target";
}

TEST_F(Cycles, APauseHoldsTheCycleAndAPickPastTheListsChangesNoPiece) {
    // Empty lists put even index 0 past their end. The cycle must then skip the piece and the next
    // place, yet still show the hook wall and release the crane.
    cb->Wallhide.clear();
    cb->craneparking.clear();
    tapAt({-4, 1.5f, 12});
    Time::setTimeScale(0);
    // These frames would add up to 8 s, longer than the whole pick, but at time scale 0 none of it
    // counts towards the waits.
    frames(400, kStep);
    EXPECT_FALSE(hookWall->activeSelf());
    EXPECT_TRUE(rb->isKinematic);
    Time::setTimeScale(1);
    // Once time runs again, 5.2 s cover the full cycle, so the pause delayed it without cancelling
    // it.
    frames(260, kStep);
    EXPECT_TRUE(hookWall->activeSelf());
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(stacked->activeSelf());
    EXPECT_FALSE(next->activeSelf());
}

}  // namespace
}  // namespace dig::test
