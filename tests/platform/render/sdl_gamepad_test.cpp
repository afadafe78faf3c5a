// The pad without hardware: SDL's virtual joystick, attached as a game controller, goes
// through the game's SDL backend (hot-plugging, buttons, sticks, triggers) into the real
// main menu (focus, A, B), the real excavator of level0 (the triggers drive it) and the real
// crane of level11 parked in its yard (the sticks turn it, work its boom and lower its hook).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "missions/crane/CraneButton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/input/gamepad.h"
#include "platform/render/sdl_gamepads.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_focus.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

class SdlGamepadTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        std::string why;
        if (!SdlGamepads::start(why)) GTEST_SKIP() << why;
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        pumpFrames(1);
        joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
        ASSERT_NE(joystick_, nullptr) << "the virtual pad was not opened as a game controller";
        // A virtual trigger spans the whole axis: its lowest value is "let go".
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        pumpFrames(1);
    }
    void TearDown() override {
        if (index_ >= 0) {
            SDL_JoystickDetachVirtual(index_);
            pumpFrames(1);
        }
        SdlGamepads::stop();
        WorldTest::TearDown();
    }
    // A frame as the window runs it: the pad's events first, then the world.
    void pumpFrames(int n) {
        for (int i = 0; i < n; ++i) {
            SdlGamepads::pump();
            frames(1);
        }
    }
    void press(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joystick_, b, 1);
        pumpFrames(1);
        SDL_JoystickSetVirtualButton(joystick_, b, 0);
        pumpFrames(2);
    }
    static GameObject* find(const std::string& path) {
        Scene* s = SceneManager::activeScene();
        return s ? s->findByPath(path, true) : nullptr;
    }
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlGamepadTest, PluggedInAndPulledOutTheGameKnows) {
    EXPECT_TRUE(Gamepad::connected());
    EXPECT_EQ(Gamepad::count(), 1);
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    pumpFrames(1);
    EXPECT_FALSE(Gamepad::connected());
}

TEST_F(SdlGamepadTest, TheDpadAndTheFaceButtonsWorkTheMainMenu) {
    SettingsStore::setInt("InitialState", 1);
    ASSERT_TRUE(World::get().loadNow("MainMenu"));
    pumpFrames(2);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_NE(UiFocus::focused(), nullptr);
    EXPECT_EQ(&UiFocus::focused()->gameObject(), find("Canvas/MainMenuDialogue/PlayButton"));
    EXPECT_EQ(Gamepad::lastDevice(), InputDevice::Pad);
    press(SDL_CONTROLLER_BUTTON_A);
    GameObject* mode = find("Canvas/ModeSelection");
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->activeInHierarchy());
    press(SDL_CONTROLLER_BUTTON_B);  // the back key
    EXPECT_FALSE(mode->activeInHierarchy());
}

TEST_F(SdlGamepadTest, TheRightTriggerDrivesTheExcavatorAndTheStickSteers) {
    SettingsStore::setInt("LevelOpen", 4);
    SettingsStore::setInt("locks", 4);
    ASSERT_TRUE(World::get().loadNow("level0"));
    pumpFrames(2);
    auto* play = find("MainCamera/Canvas/MissionStatement/Panel/PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->getComponent<Button>()->click());
    pumpFrames(60);
    GameObject* player = find("Player");
    ASSERT_NE(player, nullptr);
    auto* car = player->getComponent<VehicleController>();
    ASSERT_NE(car, nullptr);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pumpFrames(120);
    EXPECT_GT(car->speed(), 1.0f);
    EXPECT_GT(car->steerInput, 0.9f);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
    pumpFrames(2);
    EXPECT_EQ(car->throttleInput, 0.0f);
    EXPECT_EQ(car->steerInput, 0.0f);
}

TEST_F(SdlGamepadTest, TheSticksTurnTheParkedCraneWorkItsBoomAndLowerItsHook) {
    SettingsStore::setInt("mission3", 1);
    ASSERT_TRUE(World::get().loadNow("level11"));
    pumpFrames(2);
    auto* play = find("MainCamera/Canvas/MissionStatement/Panel/PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->getComponent<Button>()->click());
    pumpFrames(10);
    GameObject* crane = find("Player");
    GameObject* place = find("Site/Yard/CraneParking1");
    ASSERT_NE(crane, nullptr);
    ASSERT_NE(place, nullptr);
    crane->transform().setPosition(place->transform().position());
    pumpFrames(30);
    GameObject* controls = find("Player/CraneUI");
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->activeInHierarchy()) << "parked in the yard";
    Transform& turntable = find("Player/Turntable")->transform();
    Transform& boom = find("Player/Turntable/BoomLift")->transform();
    auto signedAngle = [](float a) { return a > 180 ? a - 360 : a; };

    // The player's arm pattern is ISO: the left stick sideways turns, the right stick pulled
    // back raises the boom (it tilts back), the left stick pushed away lowers the hook.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pumpFrames(30);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
    pumpFrames(2);
    EXPECT_GT(signedAngle(turntable.localEulerAngles().y), 5.0f);
    EXPECT_NEAR(signedAngle(boom.localEulerAngles().x), 0.0f, 0.01f);
    EXPECT_EQ(Gamepad::lastDevice(), InputDevice::Pad);

    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTY, 32767);  // SDL: y down
    pumpFrames(30);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTY, 0);
    pumpFrames(2);
    EXPECT_LT(signedAngle(boom.localEulerAngles().x), -2.0f) << "raised";

    auto* button = crane->getComponent<CraneButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->i, -1);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // away
    pumpFrames(2);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, 0);
    pumpFrames(2);
    EXPECT_EQ(button->i, 0) << "the pick started, as after a tap on the arrow";
    EXPECT_FALSE(find("Site/Yard/PickTarget")->activeInHierarchy());
}

}  // namespace
}  // namespace dig
