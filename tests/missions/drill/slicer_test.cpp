// The drill sequence on a hand-built site: cutting, pausing, leaving, the falling pieces,
// the markers and the end of the level.
#include <gtest/gtest.h>

#include "level/GameSetup.h"
#include "level/VehicleStandardInput.h"
#include "missions/drill/Slicer.h"
#include "missions/excavator/GamePlay.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/engine/game_time.h"
#include "platform/ui/image.h"
#include "support/drill_fixture.h"

namespace dig::test {
namespace {

const Vec3 kOutside{0, 0, 0};
const Vec3 kAtStone1{10, 0, 0};
const Vec3 kAtStone2{20, 0, 0};
const Vec3 kAtStone3{30, 0, 0};
const Vec3 kAtOther{40, 0, 0};

class SlicerTest : public DrillSite {
  protected:
    void SetUp() override {
        DrillSite::SetUp();
        stone1 = triggerVolume("Stone1", kAtStone1);
        stone2 = triggerVolume("Stone2", kAtStone2);
        stone3 = triggerVolume("Stone3", kAtStone3);
        triggerVolume("DrillPoint", kAtOther);
        bar = progressBar("Bar");
        bar->gameObject().setActive(false);
        dust = makeEffectGroup("Dust");
        inside = makeEffectGroup("InsideDust");
        dust.root->setActive(false);
        button = createObject("DrillButton");
        buttonAnim = button->addComponent<Animator>();
        buttonAnim->setEnabled(false);
        controls = createObject("ExcavatorControls");
        createObject("MainCamera");
        tool = toolObject("CutterDrum", kOutside);
        slicer = tool->addComponent<Slicer>();
        slicer->Stone1 = stone1;
        slicer->Stone2 = stone2;
        slicer->Stone3 = stone3;
        slicer->pickUpImg = bar;
        slicer->Particles = dust.root;
        slicer->InsideStoneP = inside.root;
        slicer->Button = button;
        slicer->ExcavatorControls = controls;
        slicer->maxReachCount = 3;
        for (int i = 0; i < 3; ++i) {
            markers.push_back(createObject("Marker" + std::to_string(i)));
            slicer->destinations.push_back(markers.back());
        }
        // Left over from an earlier level: the start step clears them.
        Slicer::reachCount = 7;
        Slicer::pickedUp = true;
        Slicer::isReached = true;
        frames(1, 0.02f);
        VehicleStandardInput::Cutter = true;
    }
    void moveTool(Vec3 at) { tool->transform().setPosition(at); }
    // Steps inside `at` until the cut completes; the steps it took.
    long cutAt(Vec3 at) {
        moveTool(at);
        return stepsUntil([] { return Slicer::pickedUp; }, 2000);
    }
    std::vector<bool> markersShown() const {
        std::vector<bool> out;
        for (GameObject* m : markers)
            out.push_back(m->activeSelf());
        return out;
    }

    GameObject *stone1, *stone2, *stone3, *button, *controls, *tool;
    Image* bar;
    Animator* buttonAnim;
    EffectGroup dust, inside;
    Slicer* slicer;
    std::vector<GameObject*> markers;
};

TEST_F(SlicerTest, StartResetsTheSharedStateAndSwitchesTheEffectsOff) {
    EXPECT_EQ(Slicer::reachCount, 0);
    EXPECT_FALSE(Slicer::pickedUp);
    EXPECT_FALSE(Slicer::isReached);
    EXPECT_EQ(slicer->MainCamera.get(), GameObject::find("MainCamera"));
    EXPECT_TRUE(dust.root->activeSelf());
    EXPECT_EQ(dust.state(), 0);
    EXPECT_EQ(inside.state(), 0);
    EXPECT_TRUE(dust.grandchild->emission()) << "grandchildren are not part of the group";
    EXPECT_EQ(markersShown(), (std::vector<bool>{true, false, false}));
}

TEST_F(SlicerTest, CutCompletesOnThe1001stStepInsideAndDropsTheFirstPiece) {
    moveTool(kAtStone1);
    EXPECT_EQ(stepsUntil([] { return Slicer::pickedUp; }, 1000), 1000);
    EXPECT_FALSE(Slicer::pickedUp) << "after 1000 steps the sum is still below 1";
    EXPECT_LT(bar->fillAmount(), 1.0f);
    EXPECT_GT(bar->fillAmount(), 0.999f);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_EQ(dust.state(), 1);
    EXPECT_EQ(inside.state(), 1);
    frames(1, 0.02f);
    EXPECT_TRUE(Slicer::pickedUp) << "the 1001st step completes the cut";
    EXPECT_EQ(bar->fillAmount(), 0);
    EXPECT_EQ(dust.state(), 0);
    EXPECT_EQ(inside.state(), 0);

    // During the half second after the cut the image shows but nothing fills.
    GamePlay::pickedUp = true;
    seconds(0.4f);
    EXPECT_EQ(bar->fillAmount(), 0);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_EQ(stone1->getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(Slicer::reachCount, 0);

    seconds(0.15f);
    EXPECT_NE(stone1->getComponent<Rigidbody>(), nullptr) << "the first piece falls";
    EXPECT_EQ(stone2->getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(stone3->getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(buttonAnim->enabled());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(VehicleStandardInput::Cutter);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FALSE(GamePlay::pickedUp);
    EXPECT_EQ(Slicer::reachCount, 1);
    EXPECT_FALSE(Slicer::pickedUp);
    EXPECT_TRUE(slicer->infirst);
    frames(1, 0.02f);
    EXPECT_EQ(markersShown(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(Slicer::isReached);

    // The piece drops under gravity.
    float y0 = stone1->transform().position().y;
    seconds(0.5f);
    EXPECT_LT(stone1->transform().position().y, y0 - 0.5f);
}

TEST_F(SlicerTest, WithTheCutterOffInsideNothingChanges) {
    moveTool(kAtStone1);
    stepsUntil([] { return false; }, 200);
    float fill = bar->fillAmount();
    EXPECT_NEAR(fill, 0.2f, 1e-3);
    VehicleStandardInput::Cutter = false;
    Quat turned = tool->transform().rotation();
    stepsUntil([] { return false; }, 300);
    EXPECT_EQ(bar->fillAmount(), fill);
    EXPECT_TRUE(bar->gameObject().activeSelf()) << "image stays as it was";
    EXPECT_EQ(dust.state(), 1) << "dust keeps running";
    EXPECT_EQ(inside.state(), 1);
    EXPECT_EQ(tool->transform().rotation(), turned) << "no spin without the cutter";
    // Leaving still stops the effects and hides the image, cutter or not.
    moveTool(kOutside);
    frames(2, 0.02f);
    EXPECT_EQ(dust.state(), 0);
    EXPECT_EQ(inside.state(), 0);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->fillAmount(), fill);
}

TEST_F(SlicerTest, LeavingKeepsTheFillAndComingBackContinuesIt) {
    moveTool(kAtStone1);
    stepsUntil([] { return false; }, 300);
    moveTool(kOutside);
    frames(50, 0.02f);
    EXPECT_NEAR(bar->fillAmount(), 0.3f, 1e-3);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(dust.state(), 0);
    // Stone2 carries on the same bar: 701 more steps finish it.
    moveTool(kAtStone2);
    long more = stepsUntil([] { return Slicer::pickedUp; }, 2000);
    EXPECT_GE(more, 700);
    EXPECT_LE(more, 702);
}

TEST_F(SlicerTest, Stone3AndOtherVolumesMakeNoProgressAndStopTheDust) {
    moveTool(kAtStone1);
    stepsUntil([] { return false; }, 100);
    float fill = bar->fillAmount();
    moveTool(kAtOther);
    frames(20, 0.02f);
    EXPECT_EQ(bar->fillAmount(), fill);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(dust.state(), 0);
    moveTool(kAtStone3);
    frames(20, 0.02f);
    EXPECT_EQ(bar->fillAmount(), fill);
    // Stone3 also hides the bar while inside (it is "another volume" for progress).
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(SlicerTest, TouchingAnotherVolumeToo) {
    // A tool between Stone1 and another volume: each step the other one stops the dust and
    // hides the image, the stone shows and restarts them; progress still grows at 0.05/s.
    triggerVolume("DrillPoint", kAtStone1 + Vec3{1.2f, 0, 0});
    moveTool(kAtStone1 + Vec3{1.0f, 0, 0});
    stepsUntil([] { return false; }, 100);
    EXPECT_NEAR(bar->fillAmount(), 0.1f, 1e-3);
}

TEST_F(SlicerTest, SecondCutDropsStone2AndStone3AndLaterCutsStillCount) {
    cutAt(kAtStone1);
    seconds(0.6f);
    ASSERT_EQ(Slicer::reachCount, 1);
    VehicleStandardInput::Cutter = true;
    EXPECT_EQ(cutAt(kAtStone2), 1001);
    seconds(0.6f);
    EXPECT_EQ(Slicer::reachCount, 2);
    EXPECT_NE(stone2->getComponent<Rigidbody>(), nullptr);
    EXPECT_NE(stone3->getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(VehicleStandardInput::Cutter) << "only the first cut switches the cutter off";
    frames(1, 0.02f);
    EXPECT_EQ(markersShown(), (std::vector<bool>{false, false, true}));

    // Third cut: nothing more falls, the count goes on.
    slicer->maxReachCount = 10;
    // The dropped pieces have fallen away; another chunk named like a stone is cut.
    GameObject* chunk = triggerVolume("Stone1", {50, 0, 0});
    moveTool(chunk->transform().position());
    stepsUntil([] { return Slicer::pickedUp; }, 2000);
    seconds(0.6f);
    EXPECT_EQ(Slicer::reachCount, 3);
    EXPECT_EQ(stone2->getComponents<Rigidbody>().size(), 1u);
    frames(1, 0.02f);
    EXPECT_EQ(markersShown(), (std::vector<bool>{false, false, false}));
}

TEST_F(SlicerTest, TheLevelIsWonFiveSecondsAfterTheCountIsReached) {
    // The level controller (held still: only its ClearUI is used here) and its HUD.
    auto* setup = GameObject::find("MainCamera")->addComponent<GameSetup>();
    setup->setEnabled(false);
    GameObject* hud = createObject("Hud");
    setup->gamePlayBar = hud;
    slicer->maxReachCount = 1;
    cutAt(kAtStone1);
    stepsUntil([] { return Slicer::reachCount == 1; }, 100);
    EXPECT_TRUE(hud->activeSelf());
    double reached = Time::time();
    frames(1, 0.02f);
    EXPECT_TRUE(Slicer::isReached);
    EXPECT_FALSE(hud->activeSelf()) << "controls cleared at once";
    hud->setActive(true);  // a resume from pause shows them again
    frames(1, 0.02f);
    EXPECT_FALSE(hud->activeSelf()) << "and they go again in the next frame";
    EXPECT_FALSE(GameSetup::isLevelFinish);
    stepsUntil([] { return GameSetup::isLevelFinish; }, 1000);
    EXPECT_NEAR(Time::time() - reached, 5.0, 0.05);
}

TEST_F(SlicerTest, WithNoCutsNeededTheLevelEndsFiveSecondsAfterTheFirstFrame) {
    // A fresh slicer whose target is 0 (the fixture's frame already ran its start).
    World::get().unloadAll();
    createObject("MainCamera");
    GameObject* t = toolObject("CutterDrum", kOutside);
    t->addComponent<Slicer>()->maxReachCount = 0;
    GameSetup::isLevelFinish = false;
    frames(1, 0.02f);
    double first = Time::time();
    EXPECT_TRUE(Slicer::isReached);
    stepsUntil([] { return GameSetup::isLevelFinish; }, 1000);
    EXPECT_NEAR(Time::time() - first, 5.0, 0.05);
}

TEST_F(SlicerTest, TheCutterSpinsFiveTimesSpeedDegreesPerFrame) {
    slicer->speed = 2;
    Quat q0 = tool->transform().rotation();
    // Frames of different lengths: the spin does not follow frame time.
    frames(3, 0.01f);
    frames(3, 0.05f);
    EXPECT_NEAR(angleBetween(q0, tool->transform().rotation()), 60, 0.01);
    Vec3 axis = tool->transform().forward();
    EXPECT_NEAR(axis.z, 1, 1e-4) << "about the tool's own z axis";
}

}  // namespace
}  // namespace dig::test
