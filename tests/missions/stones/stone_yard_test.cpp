// The stone yard task with the player's excavator, both from the game's templates: drive into
// the picking point, then load stones into the parked truck with the arm panel.
#include <gtest/gtest.h>

#include "level/GameSetup.h"
#include "level/VehicleStandardInput.h"
#include "missions/excavator/ExcavatorControls.h"
#include "missions/excavator/GamePlay.h"
#include "missions/stones/StoneColloision.h"
#include "missions/stones/StonePicker.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/excavator_arm.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "platform/vehicle/vehicle_pause.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Plays the stone task from start to end with the templates for yard, excavator and arm panel. The
// excavator drives forward into the picking point, is held there, and is released once the panel
// has been shown; only then can the arm be worked. After that, every action is a panel button held
// for a computed time, so the tests depend on the arm's speeds and on where the yard places its
// stones and truck. The result is read from the static counts of StonePicker and StoneColloision
// and from the flags of GameSetup.
class StoneYard : public WorldTest {
  protected:
    GameObject* excavator = nullptr;
    GamePlay* play = nullptr;
    ExcavatorControls* panel = nullptr;
    GameObject* panelObject = nullptr;
    ExcavatorArm* arm = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        Input::setTouchSupported(true);
        ground(300, "ground");
        ASSERT_NE(instantiate(TemplateRef{"tasks/stones_yard"}, {0, 0, 0}, Quat{}), nullptr);
        excavator = instantiate(TemplateRef{"player/excavator"}, {0, 0.05f, -16}, Quat{});
        ASSERT_NE(excavator, nullptr);
        panelObject = instantiate(TemplateRef{"ui/excavator_controls"}, {0, 0, 0}, Quat{});
        ASSERT_NE(panelObject, nullptr);
        // Hidden at the start, so that finding it active after the drive proves that the hand-over
        // showed it.
        panelObject->setActive(false);
        panel = panelObject->getComponent<ExcavatorControls>();
        play = excavator->getComponent<GamePlay>();
        arm = excavator->getComponent<ExcavatorArm>();
        play->pickUpImg = progressBar();
        play->insText = createObject("InsText")->addComponent<Text>();
        GameObject* cam = createObject("PlayCamera");
        cam->addComponent<VehicleCameraController>();
        play->MainCamera = cam;
        play->ExcavatorControls = panelObject;
        play->Control = hidden("Control");
        // If the path finds no Drop object, the panel's last child is used instead. The picker is
        // searched for with inactive children included.
        excavator->getComponentInChildren<StonePicker>(true)->DropButton =
            GameObject::find("ExcavatorControls/Drop") ? GameObject::find("ExcavatorControls/Drop")
                                                       : panelObject->childObjects().back();
        // 0.6 s for the machine, placed slightly above the ground, to settle before a test drives
        // it.
        frames(30, 0.02f);
    }
    // Adding 0.5 rounds to the nearest frame, where the cast alone would cut off: 40 / 18 s is
    // 111.1 frames and gives 111, while 100 / 30 s is 166.7 frames and gives 167.
    void hold(void (ExcavatorControls::*button)(bool), float seconds) {
        (panel->*button)(true);
        frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f);
        (panel->*button)(false);
    }
    void driveIntoThePickingPoint() {
        auto* input = excavator->getComponent<VehicleStandardInput>();
        input->CarForward(true);
        // The loop waits for the picking to start, not for the pause, which can come earlier. It
        // gives up after 1500 frames, 30 s, and the ASSERT below then reports it.
        for (int f = 0; f < 1500 && !GamePlay::pickingpaoitstart; ++f) {
            frames(1, 0.02f);
            if (excavator->getComponent<VehiclePause>()->pause) {
                input->CarForward(false);
                input->ApplyBrake(true);  // held, the machine would roll on once released
            }
        }
        ASSERT_TRUE(GamePlay::pickingpaoitstart);
        frames(150, 0.02f);  // the hand-over, and a moment to stop
        // The brake is let go only after these 3 s; released sooner, the machine could still be
        // rolling when the arm work begins.
        input->ApplyBrake(false);
        ASSERT_TRUE(panelObject->activeSelf());
    }
    // Lower the bucket onto the stone `degreesLeft` of straight ahead, lift it, turn right to
    // the truck (`dropAt` degrees, spreading the load along the bed) and let go.
    void loadStoneAt(float degreesLeft, float dropAt) {
        // Starts with the arm already over the stone. The swing covers the angle back to straight
        // ahead plus the drop angle, at 30 degrees a second: for a stone at 22 and a drop at 90
        // that is 112 degrees, or about 3.7 s.
        hold(&ExcavatorControls::BoomDown, 2.3f);
        hold(&ExcavatorControls::BoomUp, 40.0f / 18.0f);
        hold(&ExcavatorControls::SwingRight, (dropAt + degreesLeft) / 30.0f);
        panel->Drop();
        frames(60, 0.02f);
    }
    // Undoes the last drop angle and goes on to the next stone: from 78 right to 22 left is 100
    // degrees, about 3.3 s. `from` must be the dropAt of the load before, as nothing here reads
    // the arm's real angle.
    void backTo(float from, float degreesLeft) {
        hold(&ExcavatorControls::SwingLeft, (from + degreesLeft) / 30.0f);
    }
};

TEST_F(StoneYard, ThreeStonesInTheTruckWinTheLevel) {
    driveIntoThePickingPoint();
    EXPECT_FALSE(excavator->getComponent<VehiclePause>()->pause) << "released for the loading";
    EXPECT_NEAR(excavator->transform().position().z, -2.2f, 0.4f)
        << "held on arriving, rolled on when released";

    // The stones are taken at 0, 22 and 44 degrees left and dropped at 78, 90 and 102 degrees
    // right, so each load lands 12 degrees further round than the one before.
    loadStoneAt(0, 78);
    EXPECT_FALSE(GameObject::find("StoneYard/Stones/Loose1")) << "the bucket took the first stone";
    EXPECT_EQ(StonePicker::i, 1);
    EXPECT_EQ(StoneColloision::Successlevel, 1);
    backTo(78, 22);
    loadStoneAt(22, 90);
    EXPECT_EQ(StoneColloision::Successlevel, 2);
    EXPECT_FALSE(GameSetup::isLevelFinish);
    backTo(90, 44);
    loadStoneAt(44, 102);
    EXPECT_EQ(StoneColloision::Successlevel, 3);
    EXPECT_EQ(StoneColloision::faillevel, 0);
    EXPECT_TRUE(GameSetup::isLevelFinish);
}

TEST_F(StoneYard, TwoStonesDroppedOnTheGroundLoseTheLevel) {
    driveIntoThePickingPoint();
    hold(&ExcavatorControls::BoomDown, 2.3f);
    hold(&ExcavatorControls::BoomUp, 1.0f);
    // Only 10 degrees, so the stone falls beside the place it came from and far from the truck.
    // The 12 degrees after the drop add up to 22, where the second stone lies.
    hold(&ExcavatorControls::SwingLeft, 10.0f / 30.0f);
    panel->Drop();  // over the gravel
    frames(60, 0.02f);
    EXPECT_EQ(StoneColloision::faillevel, 1);
    EXPECT_FALSE(GameSetup::gameOver);
    hold(&ExcavatorControls::SwingLeft, 12.0f / 30.0f);
    hold(&ExcavatorControls::BoomDown, 2.3f);
    // The index moves on when a stone is dropped, not when one is taken, so it still shows the
    // single drop while the second stone is held.
    EXPECT_EQ(StonePicker::i, 1);
    EXPECT_FALSE(StonePicker::Empty) << "the second stone is in the bucket";
    hold(&ExcavatorControls::BoomUp, 1.0f);
    panel->Drop();
    frames(60, 0.02f);
    EXPECT_EQ(StoneColloision::faillevel, 2);
    EXPECT_TRUE(GameSetup::gameOver);
}

}  // namespace
}  // namespace dig::test
