// The excavator mission script: the intro schedule, the drill and picking points, the
// hand-over to the arm controls, leaving volumes, hazards.
#include <gtest/gtest.h>

#include "level/GameSetup.h"
#include "missions/excavator/GamePlay.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "platform/vehicle/vehicle_pause.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class ExcavatorMission : public WorldTest {
  protected:
    GameObject* excavator = nullptr;
    GamePlay* play = nullptr;
    StayCounter* counter = nullptr;
    Image* bar = nullptr;
    Text* instruction = nullptr;
    GameObject* camera = nullptr;
    GameObject* armPanel = nullptr;
    GameObject* control = nullptr;

    // An excavator away from every volume; `level` is the chosen level index.
    void build(int level, bool withFire = true) {
        SettingsStore::setInt("LevelOpen", level);
        bar = progressBar();
        instruction = createObject("InsText")->addComponent<Text>();
        camera = hidden("MainCamera");
        camera->addComponent<VehicleCameraController>();
        armPanel = hidden("ExcavatorControls");
        control = hidden("Control");
        excavator = machine("Excavator", {0, 0, 40});
        play = excavator->addComponent<GamePlay>();
        play->pickUpImg = bar;
        play->insText = instruction;
        play->MainCamera = camera;
        play->ExcavatorControls = armPanel;
        play->Control = control;
        play->DemoCAm = createObject("DemoCam");
        play->Controling = hidden("Controls");
        play->FallROck = createObject("FallRock");
        play->DemoDumperRock = hidden("DumperRock");
        // Without the flag the script's Fire stays null, which the hazard tests use to get the
        // path without a fire.
        if (withFire) play->Fire = hidden("Fire");
        counter = excavator->addComponent<StayCounter>();
        frames(1, 0.02f);  // start
    }
    // Dereferences without a check, so the machine must carry a VehiclePause.
    VehiclePause& pause() { return *excavator->getComponent<VehiclePause>(); }
    // Steps until the counter has seen `n` stays in the named volume.
    void staysIn(const std::string& volume, int n) {
        // n is the total of the counter, not an addition: asking for 166 and then 167 runs just
        // one more step inside. To go on from an unknown count, pass counter->stays plus the
        // wanted number.
        counter->volume = volume;
        // Running one frame at a time lets the loop stop right at n. The guard of 2000 frames ends
        // it if the machine never touches the volume, and the check below then fails.
        for (int guard = 0; counter->stays < n && guard < 2000; ++guard)
            frames(1, 0.02f);
        ASSERT_EQ(counter->stays, n);
    }
};

struct PointCase {
    const char* volume;
    const char* instructionAtOnce;  // the line shown the moment the point completes
    bool pickingDone;               // the picking point makes the machine immune to hazards
};

class PointCompletion : public ExcavatorMission, public ::testing::WithParamInterface<PointCase> {};

// The bar fills by 0.006 per step: 166 steps give 0.996, which is not yet full, and 167 give
// 1.002. The checks on both sides of that step pin the rate and the threshold together.
TEST_P(PointCompletion, CompletesOnThe167thStepInsideAndHandsOver) {
    const PointCase& c = GetParam();
    build(2);
    GameObject* point = markedVolume(c.volume, {0, 0, 0});
    // Moved in only after build(), so the script has started before its first step inside.
    excavator->transform().setPosition({0, 0, 0});
    staysIn(c.volume, 166);
    EXPECT_FALSE(GamePlay::pickedUp);
    EXPECT_NEAR(bar->fillAmount(), 166 * 0.006f, 1e-4f);
    EXPECT_LT(bar->fillAmount(), 1.0f) << "after 166 steps the sum is still below 1";
    staysIn(c.volume, 167);
    EXPECT_TRUE(GamePlay::pickedUp);
    EXPECT_EQ(bar->fillAmount(), 0.0f) << "the bar empties when the point completes";
    EXPECT_FALSE(point->getComponent<MeshRenderer>()->enabled()) << "the marker disappears";
    // Only the renderer goes. The collider has to remain for the point to be worked again later.
    EXPECT_TRUE(point->getComponent<BoxCollider>()->enabled()) << "its volume stays";
    EXPECT_EQ(camera->getComponent<VehicleCameraController>()->mode, CameraMode::Fixed);
    EXPECT_TRUE(pause().pause);
    EXPECT_EQ(instruction->text, c.instructionAtOnce);
    // The flag belongs to the picking point alone, so the drill row expects false.
    EXPECT_EQ(GamePlay::pickingpaoitstart, c.pickingDone);
    // More steps inside add nothing while the point is done.
    frames(20, 0.02f);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Points, PointCompletion,
                         ::testing::Values(PointCase{"DrillPoint", "Drill the big rock", false},
                                           PointCase{"PickingPoint",
                                                     "Pick the Stones and throw in dump", true}));

TEST_F(ExcavatorMission, DrillPointHandsOverAfterTwoSecondsAndStaysFrozen) {
    build(0);
    markedVolume("DrillPoint", {0, 0, 0});
    excavator->transform().setPosition({0, 0, 0});
    staysIn("DrillPoint", 167);
    frames(95, 0.02f);  // 1.9 s
    EXPECT_FALSE(GamePlay::ExcavatorOn);
    EXPECT_FALSE(armPanel->activeSelf());
    // 95 + 10 frames are 2.1 s after completion, so the hand-over lies between 1.9 s and 2.1 s.
    frames(10, 0.02f);
    EXPECT_TRUE(GamePlay::ExcavatorOn);
    EXPECT_TRUE(armPanel->activeSelf());
    EXPECT_TRUE(control->activeSelf());
    EXPECT_EQ(instruction->text, "");
    EXPECT_TRUE(pause().pause) << "the arm work follows with the machine held";
}

// The machine never leaves the volume. What blocks a second round is pickedUp, and clearing it is
// enough for the bar to fill from empty again.
TEST_F(ExcavatorMission, DrillPointRepeatsOnceACutClearsPickedUp) {
    build(0);
    markedVolume("DrillPoint", {0, 0, 0});
    excavator->transform().setPosition({0, 0, 0});
    staysIn("DrillPoint", 167);
    frames(110, 0.02f);
    armPanel->setActive(false);  // the first cut hides the panel
    GamePlay::pickedUp = false;
    // Emptied by hand, so the text found below must have been written by the second completion.
    instruction->text = "";
    // The counter went on during the 110 frames of waiting, so the target is set relative to its
    // present value.
    staysIn("DrillPoint", counter->stays + 167);
    EXPECT_EQ(instruction->text, "Drill the big rock");
    frames(110, 0.02f);
    EXPECT_TRUE(armPanel->activeSelf()) << "the panel comes back for the next cut";
}

// How the machine should be left after the picking point's hand-over. In the table the two flags
// go together: levels 4 and 10 stay paused and kinematic, 2 and 11 get both released.
struct ReleaseCase {
    int level;
    bool paused;     // still held by the pause switch after the hand-over
    bool kinematic;  // under script control
};

class PickingRelease : public ExcavatorMission,
                       public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PickingRelease, TwoSecondsAfterThePickingPointTheMachineIsReleasedOrHeldByScript) {
    build(GetParam().level);
    markedVolume("PickingPoint", {0, 0, 0});
    excavator->transform().setPosition({0, 0, 0});
    // One step is far from filling the bar, so the pause seen next comes from entering the volume
    // and not from completing the point.
    staysIn("PickingPoint", 1);
    EXPECT_TRUE(pause().pause) << "held from the first step inside";
    staysIn("PickingPoint", 167);
    // 1.9 s after completion the instruction is still up and the panel hidden; the ten frames
    // further down pass the two-second mark.
    frames(95, 0.02f);
    EXPECT_EQ(instruction->text, "Pick the Stones and throw in dump");
    EXPECT_FALSE(armPanel->activeSelf());
    frames(10, 0.02f);
    EXPECT_EQ(instruction->text, "");
    EXPECT_TRUE(armPanel->activeSelf());
    EXPECT_FALSE(control->activeSelf()) << "only the drill point shows the further controls";
    EXPECT_FALSE(GamePlay::ExcavatorOn);
    EXPECT_EQ(pause().pause, GetParam().paused);
    EXPECT_EQ(excavator->getComponent<Rigidbody>()->isKinematic, GetParam().kinematic);
}

INSTANTIATE_TEST_SUITE_P(Levels, PickingRelease,
                         ::testing::Values(ReleaseCase{2, false, false}, ReleaseCase{4, true, true},
                                           ReleaseCase{10, true, true},
                                           ReleaseCase{11, false, false}));

struct LeaveCase {
    const char* volume;
    bool empties;
};

class LeavingVolumes : public ExcavatorMission, public ::testing::WithParamInterface<LeaveCase> {};

// The bar starts half full so that emptying shows even for a volume that adds nothing. In a drill
// point, 30 steps take it to 0.5 + 30 * 0.006 = 0.68, still below 1, so no completion resets the
// bar and blurs the result.
TEST_P(LeavingVolumes, OnlyTheTruckVolumesEmptyTheBar) {
    build(0);
    markedVolume(GetParam().volume, {0, 0, 0});
    bar->setFillAmount(0.5f);
    excavator->transform().setPosition({0, 0, 0});
    staysIn(GetParam().volume, 30);
    float before = bar->fillAmount();
    EXPECT_GE(before, 0.5f);
    excavator->transform().setPosition({0, 0, 40});
    // The exit is noticed by the physics steps, not by the move itself, so a few frames must pass.
    frames(3, 0.02f);
    if (GetParam().empties) {
        EXPECT_EQ(bar->fillAmount(), 0.0f);
    } else {
        EXPECT_EQ(bar->fillAmount(), before) << "driving back in continues from here";
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, LeavingVolumes,
                         ::testing::Values(LeaveCase{"PickPoint", true},
                                           LeaveCase{"DropPoint", true},
                                           LeaveCase{"DrillPoint", false},
                                           LeaveCase{"PickingPoint", false}));

// Both volumes overlap the machine at once, one unit apart. The counter watches only the drill
// point, so its 50 stays stand for 100 additions: 100 * 0.006 = 0.6.
TEST_F(ExcavatorMission, TwoPointVolumesAtOnceFillTheSameBarFromBoth) {
    build(0);
    markedVolume("DrillPoint", {0, 0, 0});
    markedVolume("PickingPoint", {0, 0, 1});
    excavator->transform().setPosition({0, 0, 0});
    staysIn("DrillPoint", 50);
    EXPECT_NEAR(bar->fillAmount(), 100 * 0.006f, 1e-4f);
}

// One hit on a box with the given tag, with or without a Fire object, before or after the picking
// point was completed.
struct HazardCase {
    const char* tag;
    bool fire;
    bool afterPicking;
    float gameOverAfter;  // seconds after the hit; 0: never
};

class Hazards : public ExcavatorMission, public ::testing::WithParamInterface<HazardCase> {};

// The machine is dropped onto a box below it, and what follows is timed from the frame of the hit.
// Only a Finish tag before the picking point leads to game over: after 2 s with a fire, after 3 s
// without.
TEST_P(Hazards, AFinishHitIsGameOverLaterUnlessThePickingPointIsDone) {
    const HazardCase& c = GetParam();
    build(5, c.fire);
    // Set after build(), since the script's start clears this flag.
    GamePlay::pickingpaoitstart = c.afterPicking;
    solidBox("Barrel", c.tag, {0, -3, 40}, {4, 1, 4});
    excavator->getComponent<Rigidbody>()->useGravity = true;
    // Drops the lines from the setup, so the counts below cover only the hit.
    Log::clear();
    int hitFrame = -1;
    // Stops at the first frame that logs the hit, so the game over delay can be counted from
    // there. 100 frames give the machine 2 s to fall.
    for (int f = 0; f < 100 && hitFrame < 0; ++f) {
        frames(1, 0.02f);
        for (auto& l : logLines())
            if (l.rfind("Barrel   pickingpaoitstart= ", 0) == 0) hitFrame = f;
    }
    ASSERT_GE(hitFrame, 0) << "the machine fell onto the hazard";
    // The log writes the flag as a capitalised word, not as 1 or 0.
    std::string flag = c.afterPicking ? "True" : "False";
    EXPECT_TRUE(logged("Barrel   pickingpaoitstart= " + flag));
    int bare = 0;
    for (auto& l : logLines())
        bare += l == "Barrel";
    // Lines holding just the box's name tell which branches ran: none once the machine is immune,
    // two for a Finish hit that has a fire, one for a Finish hit without a fire or for an untagged
    // box.
    EXPECT_EQ(bare, c.afterPicking ? 0 : (c.fire && std::string(c.tag) == "Finish" ? 2 : 1));
    // A missing Fire counts as not shown, so the same check serves the row without one.
    EXPECT_EQ(play->Fire ? play->Fire->activeSelf() : false,
              c.fire && !c.afterPicking && std::string(c.tag) == "Finish");
    if (c.gameOverAfter == 0) {
        // 6 s is twice the longest delay in the table, so a late game over would show.
        frames(300, 0.02f);
        EXPECT_FALSE(GameSetup::gameOver);
        return;
    }
    // For a delay of 2 s this runs 100 - 5 = 95 frames and the next wait reaches 105, so the end
    // must fall between 1.9 s and 2.1 s after the hit.
    frames(static_cast<int>(c.gameOverAfter / 0.02f) - 5, 0.02f);
    EXPECT_FALSE(GameSetup::gameOver);
    frames(10, 0.02f);
    EXPECT_TRUE(GameSetup::gameOver);
}

INSTANTIATE_TEST_SUITE_P(Hits, Hazards,
                         ::testing::Values(HazardCase{"Finish", true, false, 2},
                                           HazardCase{"Finish", false, false, 3},
                                           HazardCase{"Finish", true, true, 0},
                                           HazardCase{"Untagged", true, false, 0}));

// The game over is scheduled by hand, as a hit would do it, and the reset comes before it is due.
// The call stays pending: after 110 frames or 2.2 s the game is over although the fire is gone.
TEST_F(ExcavatorMission, ResetHidesTheFireButKeepsTheScheduledGameOver) {
    build(5);
    play->Fire->setActive(true);
    play->invoke("GameOver", 2);
    play->ResetVehicle();
    EXPECT_FALSE(play->Fire->activeSelf());
    frames(110, 0.02f);
    EXPECT_TRUE(GameSetup::gameOver);
}

}  // namespace
}  // namespace dig::test
