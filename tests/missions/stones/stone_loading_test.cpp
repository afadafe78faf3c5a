// The bucket's stone loading, the dump truck's parking and tipping, and the stone trigger.
#include <gtest/gtest.h>

#include "level/GameSetup.h"
#include "missions/excavator/GamePlay.h"
#include "missions/stones/DumperParking.h"
#include "missions/stones/StoneColloision.h"
#include "missions/stones/StonePicker.h"
#include "missions/stones/StoneTrigger.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/image.h"
#include "platform/vehicle/vehicle_pause.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Runs small hand-built scenes for three parts of the stone missions: a bucket that takes loose
// stones and lets them go, a truck that parks and may tip, and a trigger volume that a marked
// stone falls into. Each fixture builds its scene from plain colliders, moves things by setting
// positions or velocities, and then steps the world in 0.02 s frames so that physics callbacks and
// timed waits can run. Results are read from static fields of StonePicker, StoneColloision,
// DumperParking, GamePlay and GameSetup, and from logged text. Waits are bracketed, with one check
// just before the time is up and one just after.
class Bucket : public WorldTest {
  protected:
    GameObject* bucket = nullptr;
    StonePicker* picker = nullptr;
    GameObject* dropButton = nullptr;
    std::vector<GameObject*> copies;

    // The copies go into DummyStones in order, and that order decides which one is shown first.
    // They start inactive under the bucket, so copyCount is also the number of loads the picker
    // can give. The bucket waits at z = 30, clear of the loose stones that the tests place at z =
    // 0.
    void build(int copyCount) {
        ground(200, "ground");
        bucket = solidBox("Bucket", "Untagged", {0, 3, 30}, {1, 0.6f, 1});
        bucket->addComponent<Rigidbody>()->isKinematic = true;
        picker = bucket->addComponent<StonePicker>();
        dropButton = hidden("DropButton");
        picker->DropButton = dropButton;
        for (int k = 0; k < copyCount; ++k) {
            GameObject* c = createObject("Held" + std::to_string(k));
            c->transform().setParent(&bucket->transform(), false);
            c->transform().setLocalPosition({0, -0.8f, 0});
            c->addComponent<MeshRenderer>()->mesh = "stone:" + std::to_string(k + 1);
            c->addComponent<StoneColloision>();
            c->setActive(false);
            copies.push_back(c);
            picker->DummyStones.push_back(c);
        }
        frames(1, 0.02f);
    }
    // The collider is a trigger, so the bucket can move into the stone without pushing it. The
    // stone gets no Rigidbody; the kinematic one on the bucket is the only body of the pair.
    GameObject* looseStone(const std::string& name, Vec3 at) {
        GameObject* s = createObject(name);
        s->tag = "LittleStone";
        s->transform().setPosition(at);
        auto* c = s->addComponent<SphereCollider>();
        c->radius = 0.4f;
        c->isTrigger = true;
        return s;
    }
    // Jumps straight to the place instead of travelling, so nothing between the two places is
    // touched. The frames afterwards give physics the chance to report the new overlap.
    void bucketTo(Vec3 p) {
        bucket->transform().setPosition(p);
        frames(2, 0.02f);
    }
};

TEST_F(Bucket, LoadsOneStoneAtATimeAndDropsItWhereItIsHeld) {
    build(2);
    EXPECT_TRUE(StonePicker::Empty);
    GameObject* a = looseStone("StoneA", {0, 3, 0});
    // Six units from the first stone, so that the bucket can touch one without reaching the other.
    GameObject* b = looseStone("StoneB", {6, 3, 0});
    bucketTo({0, 3, 0});
    EXPECT_FALSE(a->activeSelf()) << "the touched stone is taken";
    EXPECT_TRUE(copies[0]->activeSelf());
    EXPECT_FALSE(copies[1]->activeSelf());
    EXPECT_TRUE(dropButton->activeSelf());
    EXPECT_FALSE(StonePicker::Empty);
    // The log line is the stone's name followed by True when it was taken and by False when the
    // bucket was already loaded.
    EXPECT_TRUE(logged("StoneATrue"));

    bucketTo({6, 3, 0});
    EXPECT_TRUE(b->activeSelf()) << "a loaded bucket ignores a second stone";
    EXPECT_TRUE(logged("StoneBFalse"));
    EXPECT_FALSE(copies[1]->activeSelf());

    // Read before the press, because the drop has to keep the world position although the copy
    // loses its parent. The comparison below runs before any further frame, so gravity has not
    // moved the stone yet.
    Vec3 held = copies[0]->transform().position();
    picker->ButtonPress();
    EXPECT_TRUE(StonePicker::Empty);
    EXPECT_EQ(StonePicker::i, 1);
    EXPECT_FALSE(dropButton->activeSelf());
    EXPECT_EQ(copies[0]->transform().parent(), nullptr);
    EXPECT_EQ(copies[0]->transform().position(), held) << "it leaves the bucket in place";
    // build() adds neither a body nor a collider to the copies, so both must have been added
    // since.
    ASSERT_NE(copies[0]->getComponent<Rigidbody>(), nullptr);
    ASSERT_NE(copies[0]->getComponent<MeshCollider>(), nullptr);
    EXPECT_TRUE(copies[0]->getComponent<MeshCollider>()->convex);
    bucketTo({20, 3, 0});  // the bucket moves on; the dropped stone does not follow
    // With the 2 frames of bucketTo this makes 82 frames, or 1.64 s, which is ample for a fall of
    // about three units.
    frames(80, 0.02f);
    EXPECT_LT(copies[0]->transform().position().y, 1.0f) << "it fell";
    EXPECT_NEAR(copies[0]->transform().position().x, held.x, 0.5f);
    EXPECT_EQ(StoneColloision::faillevel, 1) << "it landed on the ground";
}

TEST_F(Bucket, TheLoadsRunOutWithTheCopies) {
    build(1);
    looseStone("StoneA", {0, 3, 0});
    GameObject* b = looseStone("StoneB", {6, 3, 0});
    bucketTo({0, 3, 0});
    picker->ButtonPress();
    bucketTo({6, 3, 0});
    EXPECT_TRUE(b->activeSelf()) << "no copy left to fill";
    EXPECT_TRUE(StonePicker::Empty);
    EXPECT_FALSE(dropButton->activeSelf());
    picker->ButtonPress();  // a stray press with nothing left changes nothing
    // The index went from 0 to 1 with the first drop and now equals the number of copies. A press
    // that still advanced it would give 2 here.
    EXPECT_EQ(StonePicker::i, 1);
}

class Truck : public WorldTest {
  protected:
    GameObject* truck = nullptr;
    DumperParking* parking = nullptr;
    Image* bar = nullptr;
    GameObject* dumpButton = nullptr;
    GameObject* point = nullptr;
    StayCounter* counter = nullptr;

    // The truck starts at z = 30, outside the parking volume at the origin, so neither the bar nor
    // the stay counter runs until a test moves it. The fields of DumperParking are filled in
    // before the first frame is stepped.
    void build(bool animationPlay) {
        bar = progressBar();
        dumpButton = hidden("DumperButton");
        point = markedVolume("ParkingPoint", {0, 0, 0});
        truck = machine("DumpTruck", {0, 0, 30});
        parking = truck->addComponent<DumperParking>();
        parking->pickUpImg = bar;
        parking->AnimationPlay = animationPlay;
        parking->DumperButton = dumpButton;
        parking->topCollider = truck->getComponent<BoxCollider>();
        counter = truck->addComponent<StayCounter>();
        counter->volume = "ParkingPoint";
        frames(1, 0.02f);
    }
    // Steps one frame at a time so that the test goes on from the very frame in which the 167th
    // stay is counted; the waits checked afterwards are measured from there. The limit of 400
    // frames, 8 s, ends the loop if the truck is never noticed. The ASSERT leaves only this
    // helper, so a caller still runs on after a failure.
    void park() {
        truck->transform().setPosition({0, 0, 0});
        for (int g = 0; counter->stays < 167 && g < 400; ++g)
            frames(1, 0.02f);
        ASSERT_EQ(counter->stays, 167);
    }
};

TEST_F(Truck, ParkingWithoutTippingFinishesTwoSecondsLater) {
    build(false);
    park();
    EXPECT_TRUE(DumperParking::pickedUp);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(point->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(truck->getComponent<VehiclePause>()->pause);
    EXPECT_FALSE(dumpButton->activeSelf());
    // 95 frames are 1.9 s, just short of the two seconds; the 10 frames that follow bring it to
    // 2.1 s.
    frames(95, 0.02f);
    EXPECT_FALSE(GameSetup::isLevelFinish);
    frames(10, 0.02f);
    EXPECT_TRUE(GameSetup::isLevelFinish);
}

TEST_F(Truck, TippingPressedTwiceFinishesFiveSecondsAfterTheFirstPress) {
    build(true);
    park();
    EXPECT_TRUE(dumpButton->activeSelf());
    EXPECT_FALSE(truck->getComponent<BoxCollider>()->enabled());
    // 4 s, twice the wait that finishes the level when there is no tipping.
    frames(200, 0.02f);
    EXPECT_FALSE(GameSetup::isLevelFinish) << "parked for tipping waits for the button";
    // Set by hand so that the check after the press can show that DumperTruck() clears it.
    truck->getComponent<Rigidbody>()->isKinematic = true;
    parking->DumperTruck();
    EXPECT_FALSE(truck->getComponent<Rigidbody>()->isKinematic);
    frames(50, 0.02f);
    // The second press comes 1 s after the first. If it restarted the five seconds, the level
    // would finish 6 s after the first press, and the last check, at 255 frames or 5.1 s, would
    // fail.
    parking->DumperTruck();
    frames(195, 0.02f);  // 4.9 s after the first press
    EXPECT_FALSE(GameSetup::isLevelFinish);
    frames(10, 0.02f);
    EXPECT_TRUE(GameSetup::isLevelFinish);
}

TEST_F(Truck, DrivingOffBeforeTheBarIsFullEmptiesIt) {
    build(false);
    truck->transform().setPosition({0, 0, 0});
    // 2 s in the volume: long enough to fill more than half of the bar, too short to complete the
    // parking.
    frames(100, 0.02f);
    EXPECT_GT(bar->fillAmount(), 0.5f);
    truck->transform().setPosition({0, 0, 30});
    frames(3, 0.02f);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(DumperParking::pickedUp);
}

TEST_F(Truck, AHazardIsGameOverAtOnce) {
    build(false);
    // The barrier lies below the truck's starting place, so the truck drops onto it once gravity
    // is on. The parking volume is 30 units away and plays no part.
    solidBox("Barrier", "Finish", {0, -2, 30}, {6, 1, 6});
    truck->getComponent<Rigidbody>()->useGravity = true;
    for (int f = 0; f < 100 && !GameSetup::gameOver; ++f)
        frames(1, 0.02f);
    EXPECT_TRUE(GameSetup::gameOver);
}

class Goal : public WorldTest {};

TEST_F(Goal, AMarkedStoneInTheTriggerIsHeldAndWinsTwoSecondsLater) {
    GameSetup::adShow = true;  // no result handled yet
    GameObject* volume = triggerVolume("Goal", {0, 0, 0}, {4, 4, 4});
    auto* trig = volume->addComponent<StoneTrigger>();
    trig->EndCars = hidden("EndCars");
    trig->mycanvas = createObject("Canvas");
    GameObject* other = createObject("Pebble");  // not the marked stone: ignored
    other->transform().setPosition({0, 6, 0});
    other->addComponent<SphereCollider>()->radius = 0.3f;
    other->addComponent<Rigidbody>()->useGravity = false;
    // Without gravity the speed stays at 10 units a second, so in the 60 frames, 1.2 s, the pebble
    // goes from y = 6 to about y = -6, right through the volume.
    other->getComponent<Rigidbody>()->setVelocity({0, -10, 0});
    frames(60, 0.02f);
    EXPECT_FALSE(trig->EndCars->activeSelf());
    EXPECT_FALSE(logged("Stay"));

    // Set to true first, so that the change to false at the end of the wait can be seen.
    GamePlay::ExcavatorOn = true;
    GameObject* stone = createObject("Boulder");
    stone->tag = "MyStone";
    stone->transform().setPosition({1, 6, 0});
    stone->addComponent<SphereCollider>()->radius = 0.3f;
    stone->addComponent<Rigidbody>()->useGravity = false;
    stone->getComponent<Rigidbody>()->setVelocity({0, -10, 0});
    // Stops at the first frame that has the log line, so the two seconds are counted from the
    // moment of entry.
    for (int f = 0; f < 60 && !logged("Stay"); ++f)
        frames(1, 0.02f);
    ASSERT_TRUE(logged("Stay"));
    EXPECT_TRUE(stone->getComponent<Rigidbody>()->isKinematic);
    Vec3 at = stone->transform().position();
    EXPECT_TRUE(trig->EndCars->activeSelf());
    EXPECT_FALSE(trig->mycanvas->activeSelf());
    frames(95, 0.02f);
    EXPECT_FALSE(logged("STartt"));
    EXPECT_TRUE(GameSetup::adShow);
    frames(10, 0.02f);
    EXPECT_TRUE(logged("STartt"));
    EXPECT_FALSE(GamePlay::ExcavatorOn);
    EXPECT_FALSE(GameSetup::adShow);
    EXPECT_EQ(stone->transform().position(), at) << "held where it entered";
}

// A level that has already failed stays failed: a marked stone arriving afterwards, or
// arriving in time but with the failure coming during its 2 s wait, changes nothing.
struct LateStoneCase {
    const char* name;
    // Chooses when fail() runs: before the stone is created, or after it has entered and its wait
    // has begun.
    bool failBeforeEntering;
    // A plain function pointer, so the lambdas in the case list must not capture anything. Each
    // one sets a single static flag of GameSetup.
    void (*fail)();
};

// Names the case in test listings (instead of its raw bytes, which hold pointers).
void PrintTo(const LateStoneCase& c, std::ostream* os) {
    *os << c.name;
}

class LateStone : public WorldTest, public ::testing::WithParamInterface<LateStoneCase> {};

TEST_P(LateStone, AfterTheLevelFailedAStoneInTheTriggerChangesNothing) {
    GameSetup::adShow = true;
    GamePlay::ExcavatorOn = true;
    GameObject* volume = triggerVolume("Goal", {0, 0, 0}, {4, 4, 4});
    auto* trig = volume->addComponent<StoneTrigger>();
    trig->EndCars = hidden("EndCars");
    if (GetParam().failBeforeEntering) GetParam().fail();
    GameObject* stone = createObject("Boulder");
    stone->tag = "MyStone";
    stone->transform().setPosition({1, 6, 0});
    stone->addComponent<SphereCollider>()->radius = 0.3f;
    stone->addComponent<Rigidbody>()->useGravity = false;
    stone->getComponent<Rigidbody>()->setVelocity({0, -10, 0});
    // 0.6 s at 10 units a second takes the stone from y = 6 to the middle of the volume if nothing
    // holds it. It is also well under 2 s, so a wait that began on entry is still running when
    // fail() is called.
    frames(30, 0.02f);  // through the volume
    if (!GetParam().failBeforeEntering) {
        ASSERT_TRUE(logged("Stay")) << "entered while the level was open";
        GetParam().fail();
    } else {
        EXPECT_FALSE(logged("Stay"));
        EXPECT_FALSE(stone->getComponent<Rigidbody>()->isKinematic);
        EXPECT_FALSE(trig->EndCars->activeSelf());
    }
    // Two of the cases fail the level by clearing adShow themselves, so the later check compares
    // with the value left by the failure and not with true.
    bool adShowAfterFail = GameSetup::adShow;
    frames(150, 0.02f);  // past the 2 s wait
    EXPECT_FALSE(logged("STartt"));
    EXPECT_TRUE(GamePlay::ExcavatorOn);
    EXPECT_EQ(GameSetup::adShow, adShowAfterFail);
}

// The case name becomes the end of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LateStone,
    ::testing::Values(LateStoneCase{"GameOverFirst", true, [] { GameSetup::gameOver = true; }},
                      LateStoneCase{"CrashFirst", true, [] { GameSetup::isCrashed = true; }},
                      LateStoneCase{"ResultHandledFirst", true, [] { GameSetup::adShow = false; }},
                      LateStoneCase{"GameOverInTheWait", false, [] { GameSetup::gameOver = true; }},
                      LateStoneCase{"TimeUpHandledInTheWait", false,
                                    [] { GameSetup::adShow = false; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dig::test
