// The excavator that the player triggers: a press plays the arm clip, swings the body out,
// drops the held piece and swings back; presses while it is busy are lost.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "missions/excavator/ExcavatorAnimationHandler.h"
#include "platform/anim/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Every test builds the same machine: a root with the animation and the handler, a body below it
// that turns, and an arm and a hidden piece below the body. A press only calls ExcavatorButton();
// its effects are looked for after frames have run, so a check needs at least one frame after the
// press. Frame counts stand for time at 0.02 s each, and they depend on the clip length given to
// build(). Turns are compared with the yaw read right after build(), because the handler already
// moves the body a little at rest.
class Handler : public WorldTest {
  protected:
    GameObject* machine = nullptr;
    GameObject* body = nullptr;
    GameObject* piece = nullptr;
    GameObject* stone = nullptr;
    ExcavatorAnimationHandler* h = nullptr;
    Animation* anim = nullptr;

    // An arm clip of `length` seconds on the machine's "Arm".
    void build(const std::string& tag = "excavator", float length = 4) {
        machine = createObject("Excavator");
        machine->tag = tag;
        body = createObject("Body");
        body->transform().setParent(&machine->transform(), false);
        GameObject* arm = createObject("Arm");
        arm->transform().setParent(&body->transform(), false);
        piece = box("Held", {0, 3, 4}, {0.5f, 0.5f, 0.5f});
        piece->transform().setParent(&body->transform(), true);
        piece->setActive(false);
        stone = createObject("Stone");
        anim = machine->addComponent<Animation>();
        // The arm must stay still until a press, otherwise finding the clip playing would prove
        // nothing.
        anim->playAutomatically = false;
        std::string error;
        // The same text serves as the clip's length and as the time of its last key, so the arm
        // reaches -40 degrees exactly at the end whatever length is asked for.
        const std::string len = std::to_string(length);
        AnimationClip clip = AnimationClip::parse(
            "{\"length\": " + len + ", \"curves\": [{\"path\": \"Body/Arm\", \"property\": " +
                "\"localEulerAngles\", \"keys\": [[0, [0, 0, 0]], [" + len + ", [-40, 0, 0]]]}]}",
            "arm_test", error);
        ASSERT_TRUE(error.empty()) << error;
        h = machine->addComponent<ExcavatorAnimationHandler>();
        h->excAnimation = clip;
        h->excavatorbody = body;
        h->excavatorintree = piece;
        h->Stone = stone;
        // Presses served count down from here: 2 becomes 1 after the first and 0 after the second.
        h->timetopick = 2;
        // The handler starts and updates with all fields already set. Wiring them after these
        // frames would let it run on empty references.
        frames(2, kStep);
    }
    // Maps the angle to the range above -180 up to 180, so a small turn to the negative side
    // doesn't look like a full circle: 359.5 reads as -0.5, and differences from the rest yaw stay
    // small.
    float bodyYaw() {
        float y = body->transform().localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
};

TEST_F(Handler, APressSwingsOutDropsThePieceAndSwingsBack) {
    build();
    EXPECT_NEAR(h->yamount, -0.005f, 1e-6f) << "at rest the back branch runs once";
    const float rest = bodyYaw();
    h->ExcavatorButton();
    frames(1, kStep);
    EXPECT_TRUE(h->isAnimationFinished);
    EXPECT_TRUE(h->status);
    EXPECT_EQ(h->timetopick, 1);
    EXPECT_FALSE(stone->activeSelf());
    EXPECT_TRUE(anim->IsPlaying("arm_test"));
    frames(150, kStep);  // the swing out takes 142 steps
    EXPECT_NEAR(bodyYaw() - rest, 50.05f, 0.3f);
    EXPECT_TRUE(piece->activeSelf());
    ASSERT_NE(piece->getComponent<Rigidbody>(), nullptr) << "the piece falls under physics";
    EXPECT_EQ(piece->transform().parent(), nullptr);
    EXPECT_EQ(anim->state("arm_test")->speed, 0.0f) << "the arm holds still while it drops";
    // With the 1 + 150 frames before, this makes 251 frames or 5.02 s since the press, just past
    // the clip's 4 s plus 1 s.
    frames(100, kStep);  // 2 s after the end of the swing out: back
    EXPECT_FALSE(h->status);
    EXPECT_EQ(anim->state("arm_test")->speed, 1.0f);
    // Another 3.2 s gives the body time to swing back. It doesn't end exactly where it began, so
    // the expected offset is 0.7 and not 0.
    frames(160, kStep);
    EXPECT_NEAR(bodyYaw() - rest, 0.7f, 0.3f) << "each cycle leaves the body a little further";
}

TEST_F(Handler, APressWhileBusyIsLostAndCountsNothing) {
    // The length is spelled out because the frame counts below are derived from it.
    build("excavator", 4);
    h->ExcavatorButton();
    frames(1, kStep);
    EXPECT_EQ(h->timetopick, 1);
    frames(50, kStep);
    h->ExcavatorButton();  // busy for 4 + 1 s from the first press
    frames(100, kStep);
    EXPECT_EQ(h->timetopick, 1) << "a press while busy is not served";
    // 1 + 50 + 100 + 110 frames are 5.22 s after the first press. Had the second press been
    // queued, timetopick would have dropped to 0 by now.
    frames(110, kStep);  // past 5 s: the pending press is consumed, not served
    EXPECT_FALSE(h->isAnimationFinished);
    EXPECT_FALSE(h->ButtonActive);
    EXPECT_EQ(h->timetopick, 1);
    h->ExcavatorButton();
    frames(1, kStep);
    EXPECT_EQ(h->timetopick, 0) << "a press after the busy time is served";
}

// The tag gates the swing and the drop but not the counting or the clip: after 4 s the press has
// been counted and the clip has a state, yet the body's yaw is unchanged and the piece is still
// hidden without a rigidbody.
TEST_F(Handler, WithoutTheTagThePressCountsButNothingTurnsOrDrops) {
    build("Untagged");
    const float rest = bodyYaw();
    h->ExcavatorButton();
    frames(200, kStep);
    EXPECT_EQ(h->timetopick, 1);
    EXPECT_TRUE(anim->state("arm_test") != nullptr);
    EXPECT_NEAR(bodyYaw(), rest, 1e-4f);
    EXPECT_EQ(piece->getComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(piece->activeSelf());
}

TEST_F(Handler, WithoutStoneOrPieceTheSequenceStillRuns) {
    build();
    // Only the handler's references are cleared. The fixture keeps its own pointers, so the test
    // can still check that neither object was touched.
    h->Stone = nullptr;
    h->excavatorintree = nullptr;
    const float rest = bodyYaw();
    h->ExcavatorButton();
    frames(150, kStep);
    EXPECT_NEAR(bodyYaw() - rest, 50.05f, 0.3f);
    EXPECT_TRUE(stone->activeSelf());
    EXPECT_EQ(piece->getComponent<Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace dig::test
