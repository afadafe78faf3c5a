// The small scene scripts: the scrolling belt, the flashing beacon, the menu's swinging camera,
// the sliding panel row and the nitro boost.
#include <gtest/gtest.h>

#include <cmath>

#include "level/Animationtexture.h"
#include "level/FlashLight.h"
#include "level/SliderMenu.h"
#include "level/SmoothCameraOrbit.h"
#include "level/VehicleNitro.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Drives five small components through short timed runs and compares the position, colour, angle
// or tuning they reach with numbers worked out by hand. The WorldTest fixture supplies the world,
// createObject makes the objects, and frames(n, dt) steps them, so elapsed time is mostly a count
// of frames times the step. Setting the time scale to 0 separates what holds still with the game
// (the belt, a new boost) from what carries on (the beacon, the menu camera). The nitro tests
// share a truck built by a fixture of their own.
class SmallScripts : public WorldTest {};

TEST_F(SmallScripts, BeltPiecesRunAlongAndComeRoundAtTheOtherEnd) {
    struct Case {
        float speed, start, seconds, end;  // along a run of 4 centred on the belt
    } cases[] = {{1, 0, 1, 1}, {1, 1.5f, 1, -1.5f}, {-2, -1.5f, 0.5f, 1.5f}, {3, 0, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.start);
        // Each row starts in an emptied world, so no earlier belt is still running and the lookup
        // of "Slat" after the loop finds the last row's slat.
        World::get().unloadAll();
        GameObject* belt = createObject("Belt");
        auto* scroll = belt->addComponent<Animationtexture>();
        scroll->speed = c.speed;
        scroll->length = 4;
        scroll->axis = {1, 0, 0};
        GameObject* slat = createObject("Slat");
        slat->transform().setParent(&belt->transform());
        slat->transform().setLocalPosition({c.start, 0.3f, 0.2f});
        // One second is 50 frames of 0.02 s. The run spans -2 to 2, so 1.5 + 1 = 2.5 comes round
        // to -1.5, backwards -1.5 - 1 = -2.5 comes round to 1.5, and 3 * 4 = 12 is three whole
        // runs, back to 0.
        frames(static_cast<int>(std::lround(c.seconds * 50)), 0.02f);
        const Vec3 p = slat->transform().localPosition();
        EXPECT_NEAR(p.x, c.end, 1e-3f);
        EXPECT_NEAR(p.y, 0.3f, 1e-5f);
        EXPECT_NEAR(p.z, 0.2f, 1e-5f);
    }
    // A frozen game holds the belt.
    Time::setTimeScale(0);
    // The last row's belt still has speed 3, so any time leaking through the freeze would move the
    // slat; hence the exact comparison.
    const Vec3 held = GameObject::find("Slat")->transform().localPosition();
    frames(30);
    EXPECT_EQ(GameObject::find("Slat")->transform().localPosition(), held);
}

TEST_F(SmallScripts, ABeaconBlinksOrPulsesWithItsPeriodAndPhase) {
    // level() takes the time as an argument, so a beacon without a game object is enough here.
    FlashLight f;
    f.period = 1;
    f.onFraction = 0.25f;
    // Phase shifts the time within the period of 1: with phase 0.5, t = 0.1 falls at 0.6, beyond
    // the lit quarter, and t = 0.6 comes round to 0.1, inside it. A pulse reaches 1 at half the
    // period, so phase 0.25 is already at full by t = 0.25.
    struct Case {
        bool pulse;
        float phase;
        double t;
        float level;
    } cases[] = {{false, 0, 0.1, 1},    {false, 0, 0.3, 0},    {false, 0, 1.2, 1},
                 {false, 0.5f, 0.1, 0}, {false, 0.5f, 0.6, 1}, {true, 0, 0, 0},
                 {true, 0, 0.5, 1},     {true, 0, 0.25, 0.5f}, {true, 0.25f, 0.25, 1}};
    for (const Case& c : cases) {
        f.pulse = c.pulse;
        f.phase = c.phase;
        EXPECT_NEAR(f.level(c.t), c.level, 1e-4f) << c.pulse << " " << c.phase << " " << c.t;
    }
}

TEST_F(SmallScripts, ABeaconFlashesItsLampEvenWhileTheGameIsFrozen) {
    GameObject* o = createObject("Beacon");
    auto* lamp = o->addComponent<MeshRenderer>();
    auto* flash = o->addComponent<FlashLight>();
    flash->period = 1;
    flash->onFraction = 0.5f;
    Time::setTimeScale(0);
    frames(10, 0.02f);  // 0.2 s: bright
    EXPECT_EQ(lamp->color, flash->brightColor);
    frames(25, 0.02f);  // 0.7 s: dim
    EXPECT_EQ(lamp->color, flash->dimColor);
}

TEST_F(SmallScripts, TheMenuCameraSwingsAboutItsCentreKeepingItsFraming) {
    GameObject* centre = createObject("Fleet");
    centre->transform().setPosition({0, 0, -8});
    GameObject* cam = createObject("MainCamera");
    cam->transform().setPosition({0, 9, -34});
    cam->transform().setEulerAngles({12, 0, 0});
    auto* orbit = cam->addComponent<SmoothCameraOrbit>();
    orbit->target = &centre->transform();
    orbit->speed = 4;
    orbit->sweep = 14;
    // The swing: 0 at the start, at most `sweep`, about `speed` a second at the middle.
    EXPECT_NEAR(orbit->yawAt(0), 0, 1e-5f);
    EXPECT_NEAR(orbit->yawAt(0.1) / 0.1f, 4, 0.01f);
    float most = 0;
    // Quarter-second samples over a minute have to come within 0.01 of the peak, which catches a
    // swing that overshoots `sweep` as well as one that falls short of it.
    for (double t = 0; t < 60; t += 0.25)
        most = std::max(most, std::fabs(orbit->yawAt(t)));
    EXPECT_NEAR(most, 14, 0.01f);
    Time::setTimeScale(0);  // the menu's view moves whatever the game's speed
    frames(150, 0.02f);     // 3 s
    // The expected angle comes from the script's own yawAt, so the checks below are about the
    // camera being placed to match it.
    const float yaw = orbit->yawAt(3);
    const Vec3 off = cam->transform().position() - centre->transform().position();
    // The camera starts at an offset of (0, 9, -26) from the centre: a radius of 26 on the ground
    // and a height of 9, both of which must survive the swing.
    EXPECT_NEAR(std::hypot(off.x, off.z), 26, 1e-3f);
    EXPECT_NEAR(off.y, 9, 1e-4f);
    // The camera starts at 180 degrees from the centre. A small positive yaw takes it beyond 180,
    // where atan2 gives the angle less 360.
    EXPECT_NEAR(std::atan2(off.x, off.z) * kRad2Deg, 180 + yaw - 360, 0.05f);
    EXPECT_NEAR(cam->transform().eulerAngles().y, yaw, 0.05f);
    EXPECT_NEAR(cam->transform().eulerAngles().x, 12, 0.05f) << "the placed pitch is kept";
}

TEST_F(SmallScripts, ThePanelRowSlidesOnePanelAtATimeWithinItsEnds) {
    GameObject* row = createObject("Row");
    auto* rect = row->addComponent<RectTransform>();
    // A start other than 0 shows that slides are measured from where the row was placed: view i
    // rests at 50 - 200 * i.
    rect->anchoredPosition = {50, 0};
    GameObject* left = createObject("Left");
    GameObject* right = createObject("Right");
    auto* menu = createObject("Menu")->addComponent<SliderMenu>();
    menu->content = rect;
    menu->panelWidth = 200;
    menu->panelCount = 5;
    menu->visibleCount = 3;
    menu->slideTime = 0.3f;
    menu->leftButton = left;
    menu->rightButton = right;
    frames(1);
    EXPECT_FALSE(left->activeSelf()) << "nothing to the left of the first panel";
    EXPECT_TRUE(right->activeSelf());
    menu->SlideRight();
    // 8 frames are 0.16 s of the 0.3 s slide, so the row lies strictly between two views; the 10
    // that follow bring it to 0.36 s, past the end.
    frames(8, 0.02f);  // mid-slide, eased
    EXPECT_LT(rect->anchoredPosition.x, 50);
    EXPECT_GT(rect->anchoredPosition.x, -150);
    frames(10, 0.02f);
    EXPECT_NEAR(rect->anchoredPosition.x, -150, 1e-3f);
    EXPECT_TRUE(left->activeSelf());
    menu->SlideRight();
    menu->SlideRight();  // past the last view: held at panel 2 of 5 with 3 in view
    frames(20, 0.02f);
    // The last index is 5 - 3 = 2, so the second press changes nothing and the row rests at 50 -
    // 400 = -350.
    EXPECT_EQ(menu->index, 2);
    EXPECT_NEAR(rect->anchoredPosition.x, -350, 1e-3f);
    EXPECT_FALSE(right->activeSelf());
    menu->SlideTo(-4);
    frames(20, 0.02f);
    EXPECT_EQ(menu->index, 0);
    EXPECT_NEAR(rect->anchoredPosition.x, 50, 1e-3f);
}

// A truck with a nitro wired to its flame, button and charge image. The boost lasts 2 s and the
// recharge 4 s, so a whole cycle fits in about 300 frames.
class Nitro : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* truck = createObject("Truck");
        vc = truck->addComponent<VehicleController>();
        flame = createObject("Flame");
        GameObject* b = createObject("NitroButton");
        button = b->addComponent<Button>();
        fill = createObject("Charge")->addComponent<Image>();
        nitro = truck->addComponent<VehicleNitro>();
        nitro->flame = flame;
        // The nitro is given the button's object, while the test keeps the Button component to
        // read `interactable`.
        nitro->button = b;
        nitro->charge = fill;
        nitro->duration = 2;
        nitro->rechargeTime = 4;
        nitro->boost = 1.5f;
        frames(1);
        // The unboosted tuning, read before any boost; boosted and restored values are compared
        // with it.
        speed = vc->tuning.maxSpeed;
        force = vc->tuning.engineForce;
    }
    VehicleController* vc = nullptr;
    VehicleNitro* nitro = nullptr;
    GameObject* flame = nullptr;
    Button* button = nullptr;
    Image* fill = nullptr;
    float speed = 0, force = 0;
};

TEST_F(Nitro, ABoostRaisesSpeedAndPullForItsTimeThenRecharges) {
    EXPECT_FALSE(flame->activeSelf());
    nitro->Boost();
    EXPECT_TRUE(nitro->boosting());
    EXPECT_TRUE(flame->activeSelf());
    EXPECT_NEAR(vc->tuning.maxSpeed, speed * 1.5f, 1e-4f);
    EXPECT_NEAR(vc->tuning.engineForce, force * 1.5f, 1e-2f);
    nitro->Boost();  // a second press during the boost does not stack
    // Stacking would give 1.5 * 1.5 = 2.25 times the speed.
    EXPECT_NEAR(vc->tuning.maxSpeed, speed * 1.5f, 1e-4f);
    frames(101, 0.02f);  // just past 2 s
    EXPECT_FALSE(nitro->boosting());
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_NEAR(vc->tuning.maxSpeed, speed, 1e-4f);
    EXPECT_NEAR(vc->tuning.engineForce, force, 1e-2f);
    EXPECT_FALSE(button->interactable);
    nitro->Boost();  // recharging
    EXPECT_FALSE(nitro->boosting());
    frames(100, 0.02f);  // half the recharge
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f);
    // Together with the 100 frames before, this is 4.02 s, just over the 4 s recharge.
    frames(101, 0.02f);
    EXPECT_TRUE(button->interactable);
    EXPECT_NEAR(fill->fillAmount(), 1, 1e-5f);
    Input::feedKey(KeyCode::LeftShift, true);  // the key does it too
    // The key has to be down while a frame runs for the nitro to see it, so it is released only
    // afterwards.
    frames(1);
    Input::feedKey(KeyCode::LeftShift, false);
    EXPECT_TRUE(nitro->boosting());
}

TEST_F(Nitro, NoBoostWhileFrozenAndNoneLeftBehindWhenTheTruckGoes) {
    Time::setTimeScale(0);
    nitro->Boost();
    EXPECT_FALSE(nitro->boosting());
    Time::setTimeScale(1);
    nitro->Boost();
    nitro->setEnabled(false);  // the level ends mid-boost
    // No frame has run since the disabling, so that call itself has to put the tuning back and
    // hide the flame.
    EXPECT_NEAR(vc->tuning.maxSpeed, speed, 1e-4f);
    EXPECT_FALSE(flame->activeSelf());
}

}  // namespace
}  // namespace dig::test
