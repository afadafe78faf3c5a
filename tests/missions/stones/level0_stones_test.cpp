// A stone-loading level of the real gameplay scene, played through its on-screen buttons: the
// level frame, the level manager with the placed area and its stone yard, the driving
// controls. The scene's excavator is swapped for the mission's player excavator (with the
// mission script, the arm rig and the bucket) and the arm panel is added, as level0 is to
// hold them; everything after that is button presses and waiting.
#include <gtest/gtest.h>

#include "level/GameSetup.h"
#include "missions/excavator/GamePlay.h"
#include "missions/stones/StonePicker.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "platform/vehicle/vehicle_pause.h"
#include "support/button_presses.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class Level0Stones : public WorldTest, protected ButtonPresses {
  protected:
    GameObject* player = nullptr;
    GameObject* panel = nullptr;
    GameSetup* frame = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        SettingsStore::setInt("LevelOpen", 2);
        ASSERT_TRUE(World::get().loadNow("level0"));
        frames(1);
        // The scene opens on its intro (demo camera; play camera and driving controls hidden).
        // The swapped-in excavator keeps its own intro timer, so the scene's intro is ended
        // with the excavator it replaces, and the play view is there as before.
        GameObject::find("Player")->getComponent<GamePlay>()->DestActive();
        GameObject* old = GameObject::find("Player");
        ASSERT_NE(old, nullptr);
        player = instantiate(TemplateRef{"player/excavator"}, old->transform().position(),
                             old->transform().rotation());
        destroy(old);
        player->name = "Player";
        // What the scene wires by path: bindings and camera to the excavator, the mission
        // script to the frame's instruction line, its bar, the cameras and the panels.
        for (auto* b :
             GameObject::find("DrivingControls")->getComponentsInChildren<EventBinding>(true))
            b->target = player;
        GameObject* cam = GameObject::find("PlayCamera");
        cam->getComponent<VehicleCameraController>()->target = &player->transform();
        cam->getComponent<VehicleCameraController>()->targetFixedPosition =
            &GameObject::find("Player/OperatorView")->transform();
        panel = instantiate(TemplateRef{"ui/excavator_controls"}, {0, 0, 0}, Quat{});
        panel->setActive(false);
        frame = GameObject::find("MainCamera")->getComponent<GameSetup>();
        frame->ExcavatorControl = panel;
        auto* play = player->getComponent<GamePlay>();
        play->pickUpImg = progressBar();
        // The frame's instruction line (its panel is hidden while the line is empty).
        play->insText = frame->instructionText;
        play->MainCamera = cam;
        play->ExcavatorControls = panel;
        play->Controling = GameObject::find("DrivingControls");
        player->getComponentInChildren<StonePicker>(true)->DropButton =
            panel->transform().find("Drop") ? &panel->transform().find("Drop")->gameObject()
                                            : nullptr;
        frames(1);
    }
    void startLevel() {
        click("MainCamera/Canvas/MissionStatement/Panel/PlayButton");
        frames(250, 0.02f);  // the 4 s intro of level 2
    }
    // Drives forward until the excavator stops at the picking point (a player sees it stop),
    // then brakes through the 3.3 s at the point and the 2 s hand-over.
    void driveToTheYard() {
        Button& forward = button("DrivingControls/Pedals/Forward");
        forward.pointerDown(0, {});
        auto* pause = player->getComponent<VehiclePause>();
        for (int f = 0; f < 1500 && !pause->pause; ++f)
            frames(1, 0.02f);
        forward.pointerUp(0, {}, true);
        ASSERT_TRUE(pause->pause) << "the excavator reached the picking point";
        hold("DrivingControls/Pedals/Brake", 6.0f);
        frames(30, 0.02f);
        ASSERT_TRUE(panel->activeInHierarchy()) << "the arm panel is handed over";
    }
    void loadStone(float degreesLeft, float dropAt) {
        hold("ExcavatorControls/Arm/Boom/BoomDown", 2.3f);
        hold("ExcavatorControls/Arm/Boom/BoomUp", 40.0f / 18.0f);
        hold("ExcavatorControls/Arm/Swing/SwingRight", (dropAt + degreesLeft) / 30.0f);
        click("ExcavatorControls/Drop");
        frames(60, 0.02f);
    }
    void swingBack(float from, float degreesLeft) {
        hold("ExcavatorControls/Arm/Swing/SwingLeft", (from + degreesLeft) / 30.0f);
    }
};

TEST_F(Level0Stones, LoadingThreeStonesWinsTheLevel) {
    int cash = SettingsStore::getInt("CashPref");
    startLevel();
    driveToTheYard();
    if (HasFatalFailure()) return;
    EXPECT_EQ(player->getComponent<GamePlay>()->insText->text, "") << "the line is cleared";
    loadStone(0, 78);
    EXPECT_TRUE(shown("ExcavatorControls/Arm"));
    swingBack(78, 22);
    loadStone(22, 90);
    EXPECT_FALSE(shown("MainCamera/Canvas/SuccessDialog"));
    swingBack(90, 44);
    loadStone(44, 102);
    frames(200, 0.02f);  // the level frame pays 3 s after the success
    EXPECT_TRUE(shown("MainCamera/Canvas/SuccessDialog"));
    EXPECT_FALSE(shown("MainCamera/Canvas/GameOverDialog"));
    EXPECT_EQ(SettingsStore::getInt("CashPref"), cash + 100);
    EXPECT_FALSE(shown("ExcavatorControls")) << "the result clears the controls";
}

TEST_F(Level0Stones, TwoStonesOnTheGroundLoseTheLevel) {
    startLevel();
    driveToTheYard();
    if (HasFatalFailure()) return;
    hold("ExcavatorControls/Arm/Boom/BoomDown", 2.3f);  // takes the stone straight ahead
    hold("ExcavatorControls/Arm/Boom/BoomUp", 1.0f);
    hold("ExcavatorControls/Arm/Swing/SwingLeft", 11.0f / 30.0f);
    click("ExcavatorControls/Drop");  // over the gravel
    frames(60, 0.02f);
    EXPECT_FALSE(shown("MainCamera/Canvas/GameOverDialog")) << "one stone on the ground";
    hold("ExcavatorControls/Arm/Swing/SwingLeft", 11.0f / 30.0f);
    hold("ExcavatorControls/Arm/Boom/BoomDown", 2.3f);  // the next stone, 22 degrees left
    hold("ExcavatorControls/Arm/Boom/BoomUp", 1.0f);
    hold("ExcavatorControls/Arm/Swing/SwingLeft", 11.0f / 30.0f);
    click("ExcavatorControls/Drop");
    frames(60, 0.02f);
    EXPECT_TRUE(shown("MainCamera/Canvas/GameOverDialog"));
    EXPECT_FALSE(shown("MainCamera/Canvas/SuccessDialog"));
}

TEST_F(Level0Stones, DrivingIntoAHazardLosesTheLevel) {
    startLevel();
    Button& forward = button("DrivingControls/Pedals/Forward");
    forward.pointerDown(0, {});
    // Down the coned lane; where the two barrels narrow it, swerve right into one.
    for (int f = 0; f < 1500 && player->transform().position().z < 36; ++f)
        frames(1, 0.02f);
    hold("DrivingControls/Steering/Right", 0.5f);
    for (int f = 0; f < 200 && !GamePlay::pickingpaoitstart; ++f) {
        frames(1, 0.02f);
        if (logged("Hazard2")) break;
    }
    forward.pointerUp(0, {}, true);
    EXPECT_TRUE(logged("Hazard2   pickingpaoitstart= False")) << "the excavator hit the barrel";
    frames(140, 0.02f);  // game over 3 s after the hit (no fire effect in this scene)
    EXPECT_FALSE(shown("MainCamera/Canvas/GameOverDialog"));
    frames(20, 0.02f);
    EXPECT_TRUE(shown("MainCamera/Canvas/GameOverDialog"));
}

TEST_F(Level0Stones, StandingStillRunsOutOfTime) {
    startLevel();
    frames(static_cast<int>(frame->maxTime / 0.02f), 0.02f);
    EXPECT_TRUE(shown("MainCamera/Canvas/TimeUpDialog"));
    EXPECT_FALSE(shown("MainCamera/Canvas/GameOverDialog"));
}

}  // namespace
}  // namespace dig::test
