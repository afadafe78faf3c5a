// A drill level and a rock level of the real gameplay scene played through its on-screen
// buttons: the level frame, the level manager with the placed area and the site in its Task,
// the driving controls and the arm panel. The scene's excavator is swapped for
// the player excavator with the cutter or the hammer fitted (tool collider and Slicer or
// Pingpong), as level0 is to hold it; after that it is button presses and waiting.
#include <gtest/gtest.h>

#include "level/GameSetup.h"
#include "level/VehicleStandardInput.h"
#include "missions/drill/Slicer.h"
#include "missions/excavator/GamePlay.h"
#include "missions/rock/Pingpong.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/game_window.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "platform/vehicle/vehicle_pause.h"
#include "support/button_presses.h"
#include "support/drill_fixture.h"
#include "support/world_fixture.h"

#include <cstdlib>
#include <memory>

namespace dig::test {
namespace {

// With DIGSITE_SHOTS set to a folder and a display at hand, the moment the tool works is
// also drawn in a window and written there as a picture (tests/screenshots/drill_rock.sh).
void snapshot(const std::string& name) {
    const char* dir = std::getenv("DIGSITE_SHOTS");
    if (!dir) return;
    static std::unique_ptr<GameWindow> window;
    std::string error;
    if (!window) {
        if (!GameWindow::displayAvailable(error)) return;
        window = std::make_unique<GameWindow>();
        WindowOptions wo;
        wo.width = 960;
        wo.height = 540;
        wo.vsync = false;
        if (!window->open(wo, error)) {
            window.reset();
            ADD_FAILURE() << "window: " << error;
            return;
        }
    }
    window->pumpEvents();
    window->renderer().render(collectRenderFrame());
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(window->renderer().readPixels(w, h, px));
    ASSERT_TRUE(writePng(std::string(dir) + "/" + name + ".png", w, h, px));
}

class Level0Tools : public WorldTest, protected ButtonPresses {
  protected:
    GameObject* player = nullptr;
    GameObject* panel = nullptr;
    GameObject* site = nullptr;
    Image* bar = nullptr;

    // Loads level0 for the level (the area places its site in its Task) and swaps in the
    // player excavator with `tool` shown.
    void prepare(int level, const std::string& siteName, const std::string& tool) {
        SettingsStore::setInt("LevelOpen", level);
        ASSERT_TRUE(World::get().loadNow("level0"));
        frames(1);
        // The scene opens on its intro (demo camera; play camera and driving controls hidden).
        // The swapped-in excavator keeps its own intro timer, so the scene's intro is ended
        // with the excavator it replaces, and the play view is there as before.
        GameObject::find("Player")->getComponent<GamePlay>()->DestActive();
        site = GameObject::find(siteName);
        ASSERT_NE(site, nullptr) << "the area places its " << siteName;

        GameObject* old = GameObject::find("Player");
        ASSERT_NE(old, nullptr);
        player = instantiate(TemplateRef{"player/excavator"}, old->transform().position(),
                             old->transform().rotation());
        destroy(old);
        player->name = "Player";
        player->transform().find("Swing/Boom/Stick/Bucket")->gameObject().setActive(false);
        player->transform().find("Swing/Boom/Stick/" + tool)->gameObject().setActive(true);

        for (auto* b :
             GameObject::find("DrivingControls")->getComponentsInChildren<EventBinding>(true))
            b->target = player;
        drill = GameObject::find("DrivingControls/Tools/Drill");
        player->getComponent<VehicleStandardInput>()->drillBtn = drill;
        GameObject* cam = GameObject::find("PlayCamera");
        cam->getComponent<VehicleCameraController>()->target = &player->transform();
        // The fixed view at the points looks over the operator's shoulder, as level0 wires it;
        // without the anchor it would sit at the machine's origin, down at the ground.
        Transform* view = player->transform().find("OperatorView");
        ASSERT_NE(view, nullptr);
        cam->getComponent<VehicleCameraController>()->targetFixedPosition = view;
        panel = instantiate(TemplateRef{"ui/excavator_controls"}, {0, 0, 0}, Quat{});
        panel->setActive(false);
        GameObject::find("MainCamera")->getComponent<GameSetup>()->ExcavatorControl = panel;
        bar = progressBar();
        auto* play = player->getComponent<GamePlay>();
        play->pickUpImg = bar;
        // The frame's instruction line (its panel is hidden while the line is empty).
        play->insText = GameObject::find("MainCamera")->getComponent<GameSetup>()->instructionText;
        play->MainCamera = cam;
        play->ExcavatorControls = panel;
        play->Controling = GameObject::find("DrivingControls");
    }
    GameObject* part(const std::string& path) {
        Transform* t = player->transform().find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    GameObject* drill = nullptr;
};

TEST_F(Level0Tools, CuttingTheMarkedStoneWinsTheLevel) {
    prepare(0, "DrillSite", "Cutter");
    ASSERT_FALSE(HasFatalFailure());
    GameObject* drum = part("Swing/Boom/Stick/Cutter/Drum");
    // The template fits the cutter: the drum's box and the drill sequence.
    auto* drumBox = drum->getComponent<BoxCollider>();
    ASSERT_NE(drumBox, nullptr);
    EXPECT_NEAR(drumBox->size.x, 0.9f, 0.2f);
    EXPECT_NEAR(drumBox->size.z, 1.2f, 0.2f);
    auto* slicer = drum->getComponent<Slicer>();
    ASSERT_NE(slicer, nullptr);
    slicer->pickUpImg = bar;
    slicer->ExcavatorControls = panel;
    slicer->Button = drill;
    slicer->maxReachCount = 1;
    drill->getComponent<EventBinding>()->operation = "CutterBlow";  // a drill level's DRILL
    frames(1);
    int cash = SettingsStore::getInt("CashPref");
    click("MainCamera/Canvas/MissionStatement/Panel/PlayButton");
    frames(510, 0.02f);  // the 10 s intro of level 0

    // Drive down the road; stop in the yellow ring (a player brakes once inside it).
    GameObject* point = site->transform().find("DrillPoint")
                            ? &site->transform().find("DrillPoint")->gameObject()
                            : nullptr;
    ASSERT_NE(point, nullptr);
    Button& forward = button("DrivingControls/Pedals/Forward");
    forward.pointerDown(0, {});
    for (int f = 0;
         f < 2000 && player->transform().position().z < point->transform().position().z - 1.5f; ++f)
        frames(1, 0.02f);
    forward.pointerUp(0, {}, true);
    hold("DrivingControls/Pedals/Brake", 4.0f);
    ASSERT_TRUE(GamePlay::pickedUp) << "the drill point filled while the excavator stood in it";
    frames(110, 0.02f);  // the 2 s hand-over
    ASSERT_TRUE(panel->activeInHierarchy()) << "the arm panel is handed over";

    // Boom up and stick out until the drum is in the stone, then the cutter on.
    hold("ExcavatorControls/Arm/Boom/BoomUp", 15.0f / 18.0f);
    hold("ExcavatorControls/Arm/Stick/StickOut", 20.0f / 24.0f);
    click("DrivingControls/Tools/Drill");
    ASSERT_TRUE(VehicleStandardInput::Cutter);
    frames(50, 0.02f);
    EXPECT_GT(bar->fillAmount(), 0.04f) << "the cut is under way";
    snapshot("drill_level_cutting");
    frames(1000, 0.02f);  // the rest of the 20 s cut and the half second after
    EXPECT_EQ(Slicer::reachCount, 1);
    EXPECT_NE(site->transform().find("DrillStones/Stone1")->gameObject().getComponent<Rigidbody>(),
              nullptr);
    EXPECT_FALSE(shown("DrivingControls/Tools/Drill")) << "the drill button goes after the cut";
    frames(5 * 50 + 3 * 50 + 20, 0.02f);  // 5 s to the finish, 3 s to the pay
    EXPECT_TRUE(shown("MainCamera/Canvas/SuccessDialog"));
    EXPECT_FALSE(shown("MainCamera/Canvas/GameOverDialog"));
    EXPECT_FALSE(shown("MainCamera/Canvas/TimeUpDialog"));
    EXPECT_EQ(SettingsStore::getInt("CashPref"), cash + 100);
}

TEST_F(Level0Tools, BreakingTheRockWinsTheLevel) {
    // Area 1: up the road, then right to the yard, where the site faces the way the road comes.
    prepare(1, "RockSite", "Hammer");
    ASSERT_FALSE(HasFatalFailure());
    GameObject* chisel = part("Swing/Boom/Stick/Hammer/Chisel");
    // The template fits the hammer: the chisel's box, the hammer sequence and its stroke, from
    // where the chisel hangs to 0.35 m further down.
    Pingpong* pp = fittedHammer(chisel, part("Swing/Boom/Stick/Hammer/StrokeTop"),
                                part("Swing/Boom/Stick/Hammer/StrokeEnd"));
    ASSERT_NE(pp, nullptr);
    pp->pickUpImg = bar;
    pp->maxReachCount = 1;
    frames(1);
    int cash = SettingsStore::getInt("CashPref");
    click("MainCamera/Canvas/MissionStatement/Panel/PlayButton");
    frames(510, 0.02f);  // the 10 s intro of level 1

    GameObject* point = &site->transform().find("DrillPoint")->gameObject();
    Vec3 goal = point->transform().position();
    Button& forward = button("DrivingControls/Pedals/Forward");
    forward.pointerDown(0, {});
    for (int f = 0; f < 2000 && player->transform().position().z < goal.z - 4.5f; ++f)
        frames(1, 0.02f);
    forward.pointerUp(0, {}, true);
    hold("DrivingControls/Pedals/Brake", 2.0f);
    // Turn right on the spot until facing the yard (+x).
    Button& right = button("DrivingControls/Steering/Right");
    right.pointerDown(0, {});
    for (int f = 0; f < 1000 && player->transform().forward().x < 0.995f; ++f)
        frames(1, 0.02f);
    right.pointerUp(0, {}, true);
    hold("DrivingControls/Pedals/Brake", 1.0f);
    forward.pointerDown(0, {});
    for (int f = 0; f < 2000 && player->transform().position().x < goal.x - 2.5f; ++f)
        frames(1, 0.02f);
    forward.pointerUp(0, {}, true);
    hold("DrivingControls/Pedals/Brake", 4.0f);
    ASSERT_TRUE(GamePlay::pickedUp)
        << "the drill point filled; excavator at " << toString(player->transform().position());
    frames(110, 0.02f);
    ASSERT_TRUE(panel->activeInHierarchy());

    // Boom down a little, stick out, then the drill: the chisel hammers into the rock.
    hold("ExcavatorControls/Arm/Boom/BoomDown", 5.0f / 18.0f);
    hold("ExcavatorControls/Arm/Stick/StickOut", 40.0f / 24.0f);
    click("DrivingControls/Tools/Drill");
    ASSERT_TRUE(VehicleStandardInput::Drilling);
    frames(50, 0.02f);
    EXPECT_GT(bar->fillAmount(), 0.04f) << "the break is under way";
    snapshot("rock_level_hammering");
    frames(1000, 0.02f);
    snapshot("rock_level_burst");  // the fragments half a second into their flight
    GameObject* rock = &site->transform().find("RockTarget/Rock")->gameObject();
    EXPECT_FALSE(rock->activeSelf()) << "the rock has burst";
    EXPECT_EQ(Pingpong::reachCount, 1);
    EXPECT_FALSE(VehicleStandardInput::Drilling);
    frames(5 * 50 + 3 * 50 + 20, 0.02f);
    EXPECT_TRUE(shown("MainCamera/Canvas/SuccessDialog"));
    EXPECT_FALSE(shown("MainCamera/Canvas/GameOverDialog"));
    EXPECT_EQ(SettingsStore::getInt("CashPref"), cash + 100);
}

}  // namespace
}  // namespace dig::test
