// Trigger volumes and collisions: which messages arrive, how often, and with whom.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Steps the physics world and compares the enter, stay, exit and collision messages that Recorder
// components log with the physics steps taken. A 0.02 s frame runs one step here, which is why
// several tests equate a number of frames with a number of stays. Recorders are attached before a
// scene's first frame, so the first enter is logged too. Log entries are a verb and the other
// object's name, so renaming an object also changes the strings a test looks for.
class Triggers : public WorldTest {};

// A body that floats (no gravity) and a volume around or beside it.
struct Scene {
    GameObject* mover;
    Rigidbody* rb;
    Recorder* moverLog;
    GameObject* volume;
    Recorder* volumeLog;
};

// With gravity off the ball stays at the origin until a test moves it, so only volumeAt decides
// whether it starts inside. The returned pointers are raw and are of use only while their objects
// exist.
Scene floatingBodyAndVolume(Vec3 volumeAt) {
    Scene s;
    s.volume = triggerVolume("DrillPoint", volumeAt, {4, 4, 4});
    s.volumeLog = s.volume->addComponent<Recorder>();
    s.mover = ball("Excavator", {0, 0, 0});
    s.rb = s.mover->getComponent<Rigidbody>();
    s.rb->useGravity = false;
    s.moverLog = s.mover->addComponent<Recorder>();
    return s;
}

TEST_F(Triggers, StayArrivesOncePerStepAndAFillCompletesOnThe167thStep) {
    Scene s = floatingBodyAndVolume({0, 0, 0});
    // The step counter keeps running from whatever happened before, so only the difference to this
    // value is meaningful.
    long steps0 = Physics::stepCount();
    // Frames of different lengths: the number of stays follows the physics steps, not frames.
    for (int i = 0; i < 100; ++i)
        World::get().frame(i % 3 == 0 ? 0.05f : 1.0f / 60.0f);
    long steps = Physics::stepCount() - steps0;
    ASSERT_GT(steps, 100);
    // Equality means that the step that brings the enter brings a stay as well. The 34 frames of
    // 0.05 s and 66 of 1/60 s make 2.8 s, which is about 140 steps of 0.02 s.
    EXPECT_EQ(s.moverLog->stays, steps);
    EXPECT_EQ(s.volumeLog->stays, steps) << "both sides hear of it";
    EXPECT_EQ(s.moverLog->count("enter DrillPoint"), 1);
    EXPECT_EQ(s.volumeLog->count("enter Excavator"), 1);
    EXPECT_EQ(s.moverLog->log.front(), "enter DrillPoint") << "enter comes before the first stay";
    // About 27 more frames lead from 140 stays to 167. The limit of 400 ends the loop if
    // fullAtStay is never set and stays negative.
    while (s.moverLog->fullAtStay < 0 && s.moverLog->stays < 400)
        World::get().frame(0.02f);
    EXPECT_EQ(s.moverLog->fullAtStay, 167);
}

TEST_F(Triggers, LeavingIsReportedOnceAndComingBackEntersAgain) {
    Scene s = floatingBodyAndVolume({0, 0, 0});
    frames(5, 0.02f);
    // Far beyond a volume of size 4 around the origin, whichever way its size is measured.
    s.mover->transform().setPosition({20, 0, 0});
    frames(5, 0.02f);
    EXPECT_EQ(s.moverLog->count("exit DrillPoint"), 1);
    EXPECT_EQ(s.volumeLog->count("exit Excavator"), 1);
    // Read after the exit has been logged, so stays from before the move are already in the
    // number.
    int staysOutside = s.moverLog->stays;
    frames(5, 0.02f);
    EXPECT_EQ(s.moverLog->stays, staysOutside) << "no stay once outside";
    s.mover->transform().setPosition({0, 0, 0});
    frames(3, 0.02f);
    EXPECT_EQ(s.moverLog->count("enter DrillPoint"), 2);
    EXPECT_EQ(s.moverLog->count("exit DrillPoint"), 1);
}

TEST_F(Triggers, NoStepsAndNoStayWhileGameTimeIsFrozen) {
    Scene s = floatingBodyAndVolume({0, 0, 0});
    // At 1 m/s the ball drifts only 0.1 m in five frames and remains inside. The motion gives the
    // position check below its force: a step run during the freeze would move the ball.
    s.rb->setVelocity({0, 0, 1});
    frames(5, 0.02f);
    int stays = s.moverLog->stays;
    long steps = Physics::stepCount();
    Vec3 at = s.mover->transform().position();
    Time::setTimeScale(0);
    frames(60);
    EXPECT_EQ(Physics::stepCount(), steps);
    EXPECT_EQ(s.moverLog->stays, stays);
    EXPECT_EQ(s.mover->transform().position(), at);
    Time::setTimeScale(1);
    frames(1, 0.02f);
    // Exactly one more stay: the 60 frozen frames have not piled up steps that are caught up on
    // afterwards.
    EXPECT_EQ(s.moverLog->stays, stays + 1);
}

TEST_F(Triggers, HidingOrDestroyingAnObjectInsideSendsNoLeave) {
    for (bool destroyIt : {false, true}) {
        // Each pass starts from an empty world, so the objects of the first pass cannot add
        // messages to the second.
        World::get().unloadAll();
        Scene s = floatingBodyAndVolume({0, 0, 0});
        Ref<Recorder> volumeLog = s.volumeLog;
        frames(3, 0.02f);
        if (destroyIt)
            destroy(s.mover);
        else
            s.mover->setActive(false);
        frames(3, 0.02f);
        EXPECT_EQ(volumeLog->count("exit Excavator"), 0) << (destroyIt ? "destroyed" : "hidden");
        // Taken after the mover is gone, so that the stays of the first three frames are not held
        // against it.
        int stays = volumeLog->stays;
        frames(3, 0.02f);
        EXPECT_EQ(volumeLog->stays, stays) << "and no more stays";
        if (!destroyIt) {
            s.mover->setActive(true);
            frames(2, 0.02f);
            // The first enter, from before the hiding, is still in the log, hence 2 and not 1.
            EXPECT_EQ(volumeLog->count("enter Excavator"), 2) << "shown again inside: enters anew";
        }
    }
}

TEST_F(Triggers, EveryVolumeTouchedGetsItsOwnStay) {
    // The centres lie 1.5 to either side and a width of 4 reaches 2 from each, so the two volumes
    // overlap around the ball at the origin.
    Scene s = floatingBodyAndVolume({1.5f, 0, 0});
    GameObject* second = triggerVolume("PickingPoint", {-1.5f, 0, 0}, {4, 4, 4});
    (void)second;
    frames(10, 0.02f);
    EXPECT_EQ(s.moverLog->count("stay DrillPoint"), 10);
    EXPECT_EQ(s.moverLog->count("stay PickingPoint"), 10);
}

TEST_F(Triggers, VolumesNeedABodyOnOneSideAndKinematicToolsCount) {
    // Two pieces of scenery never report each other; a kinematic body (a tool on an arm) does.
    GameObject* rock = triggerVolume("Rock", {0, 0, 0}, {2, 2, 2});
    Recorder* rockLog = rock->addComponent<Recorder>();
    GameObject* post = box("Post", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    (void)post;
    GameObject* tool = box("Hammer", {-0.5f, 0, 0}, {0.3f, 0.3f, 0.3f});
    // Hammer and Post both overlap the rock and differ mainly in this body. Being kinematic, the
    // tool also stays where it was put for the three frames.
    tool->addComponent<Rigidbody>()->isKinematic = true;
    frames(3, 0.02f);
    EXPECT_EQ(rockLog->count("enter Post"), 0);
    EXPECT_EQ(rockLog->count("enter Hammer"), 1);
    EXPECT_EQ(rockLog->count("stay Hammer"), 3);
}

TEST_F(Triggers, ChildColliderMessagesAlsoReachTheBodysObjectOncePerVolume) {
    GameObject* volume = triggerVolume("PickPoint", {0, 0, 0}, {4, 4, 4});
    Recorder* volumeLog = volume->addComponent<Recorder>();
    GameObject* truck = createObject("Truck");
    truck->transform().setPosition({0, 10, 0});
    auto* rb = truck->addComponent<Rigidbody>();
    rb->useGravity = false;
    Recorder* truckLog = truck->addComponent<Recorder>();
    GameObject* bed = box("Bed", {0, 0, -0.6f}, {1, 1, 1});
    // With false, the position given to the box becomes an offset from the truck, so the part
    // moves up to y = 10. Had it kept its place in the world, it would start inside the volume and
    // spoil the check for no enter below.
    bed->transform().setParent(&truck->transform(), false);
    Recorder* bedLog = bed->addComponent<Recorder>();
    GameObject* cab = box("Cab", {0, 0, 0.6f}, {1, 1, 1});
    cab->transform().setParent(&truck->transform(), false);
    Recorder* cabLog = cab->addComponent<Recorder>();
    frames(2, 0.02f);
    EXPECT_EQ(truckLog->count("enter PickPoint"), 0);
    truck->transform().setPosition({0, 0, 0});
    frames(2, 0.02f);
    // The sum is tested because it does not matter which of the two parts gets the message.
    EXPECT_EQ(bedLog->count("enter PickPoint") + cabLog->count("enter PickPoint"), 1)
        << "one of the parts speaks for the body";
    EXPECT_EQ(truckLog->count("enter PickPoint"), 1);
    // Both parts are inside: the machine still fills a bar at the rate of one stay per step.
    EXPECT_EQ(truckLog->count("stay PickPoint"), 2);
    EXPECT_EQ(volumeLog->stays, 2);
    truck->transform().setPosition({0, 10, 0});
    frames(2, 0.02f);
    EXPECT_EQ(truckLog->count("exit PickPoint"), 1);
    // A search limited to position 0 tests for a prefix. The last entry being an exit also shows
    // that no stay follows it.
    EXPECT_EQ(volumeLog->log.back().rfind("exit ", 0), 0u);
}

TEST_F(Triggers, CollisionsReportTheOtherObjectsNameTagAndContact) {
    GameObject* hazard = box("Hazard", {0, -0.5f, 0}, {10, 1, 10});
    hazard->tag = "Finish";
    Recorder* hazardLog = hazard->addComponent<Recorder>();
    GameObject* b = ball("Excavator", {0, 3, 0});
    b->tag = "excavator";
    Recorder* log = b->addComponent<Recorder>();
    // These are 2 s of game time. At 9.81 m/s² a fall of 3 m takes about 0.8 s, which leaves over
    // a second of resting contact that must not produce further hits.
    frames(100, 0.02f);
    ASSERT_EQ(log->hits.size(), 1u) << "one enter while it keeps resting on the hazard";
    const Collision& c = log->hits[0];
    EXPECT_EQ(c.gameObject, hazard);
    EXPECT_EQ(c.gameObject->tag, "Finish");
    // The hazard has no Rigidbody, so the ball sees null here, while the hazard's own record below
    // names the ball's body.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_NEAR(c.point.y, 0, 0.1f);
    EXPECT_GT(c.normal.y, 0.9f) << "pointing from the hazard up to the ball";
    // The velocity is the other object's minus the receiver's own: 0 minus a downward speed is
    // positive.
    EXPECT_GT(c.relativeVelocity.y, 3.0f) << "the ground comes up at the falling ball";
    ASSERT_EQ(hazardLog->hits.size(), 1u);
    EXPECT_EQ(hazardLog->hits[0].gameObject->tag, "excavator");
    EXPECT_EQ(hazardLog->hits[0].rigidbody, b->getComponent<Rigidbody>());
    // Each side gets the normal pointing towards itself, so the hazard's is the ball's turned
    // round.
    EXPECT_LT(hazardLog->hits[0].normal.y, -0.9f);
    EXPECT_EQ(log->count("enter Hazard"), 0) << "solid contacts are not trigger messages";
}

}  // namespace
}  // namespace dig::test
