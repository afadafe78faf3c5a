// The rock sequence on a hand-built site: hammering and spinning, breaking the rock into
// fragments, the fire and the camera shake, and the end of the level.
#include <gtest/gtest.h>

#include "level/GameSetup.h"
#include "level/VehicleStandardInput.h"
#include "missions/destruction/ExplodeMesh.h"
#include "missions/rock/Pingpong.h"
#include "platform/anim/earthquake_filter.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/tween_scale.h"
#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/mesh/mesh_library.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/ui/image.h"
#include "support/drill_fixture.h"

namespace dig::test {
namespace {

const Vec3 kRockAt{10, 0, 0};

// Counts the live objects whose name begins with "Tri", which is how the tests recognise
// fragments; rfind with position 0 is a prefix test. It looks through the loaded scenes, not just
// the active one, and skips objects already marked destroyed but still listed.
size_t piecesAlive() {
    size_t n = 0;
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->name.rfind("Tri", 0) == 0) ++n;
    return n;
}

class PingpongTest : public DrillSite {
  protected:
    void SetUp() override {
        DrillSite::SetUp();
        rock = triggerVolume("Rock", kRockAt, {3, 3, 3});
        rock->addComponent<MeshRenderer>()->mesh = "rock:4";
        tween = rock->addComponent<TweenScale>();
        tween->setEnabled(false);
        dummy = createObject("DummyStone");
        dummy->transform().setPosition(kRockAt);
        dummy->addComponent<MeshRenderer>()->mesh = "rock:4";
        dummy->addComponent<ExplodeMesh>();
        // The dummy, bar, fire, shake and pulse start switched off, so a test that finds one on
        // knows the sequence did it.
        dummy->setActive(false);
        other = triggerVolume("DrillPoint", {30, 0, 0});
        bar = progressBar("Bar");
        bar->gameObject().setActive(false);
        dust = makeEffectGroup("Dust");
        inside = makeEffectGroup("InsideDust");
        fire = createObject("Fire")->addComponent<ParticleSystem>();
        fire->setEmission(false);
        camera = createObject("MainCamera");
        quake = camera->addComponent<EarthquakeFilter>();
        quake->setEnabled(false);
        // The stroke runs inside the rock, 1 m long along z.
        endA = createObject("A");
        endA->transform().setPosition(kRockAt + Vec3{0, 0, -0.5f});
        endB = createObject("B");
        endB->transform().setPosition(kRockAt + Vec3{0, 0, 0.5f});
        tool = toolObject("Chisel", {0, 0, 0});
        pp = tool->addComponent<Pingpong>();
        pp->a = &endA->transform();
        pp->b = &endB->transform();
        pp->pickUpImg = bar;
        pp->Particles = dust.root;
        pp->InsideStoneP = inside.root;
        pp->FireParticles = &fire->gameObject();
        pp->MainCamera = camera;
        pp->DummyStone = dummy;
        pp->maxReachCount = 1;
        // These are statics and outlive a test, so they get deliberately stale values before the
        // component's first frame. The break test later expects a count of 1, not 5, and waits for
        // pickedUp to turn true, a wait that would end at once if this true were kept.
        Pingpong::reachCount = 4;
        Pingpong::pickedUp = true;
        frames(1, 0.02f);
    }
    // Moves the tool by hand; the effects of entering or leaving show up in the frames run
    // afterwards, so step before checking.
    void enterRock() { tool->transform().setPosition(kRockAt); }
    void leaveRock() { tool->transform().setPosition({0, 0, 0}); }

    GameObject *rock, *dummy, *other, *camera, *endA, *endB, *tool;
    TweenScale* tween;
    Image* bar;
    EffectGroup dust, inside;
    ParticleSystem* fire;
    EarthquakeFilter* quake;
    Pingpong* pp;
};

TEST_F(PingpongTest, EitherSwitchMakesProgressAtTheRockAndNeitherDoes) {
    struct Case {
        bool drill, cutter;
        bool progress;
    };
    const Case cases[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drill " << c.drill << " cutter " << c.cutter);
        // The bar is shared by the cases, so each starts from empty and the expected 0.1 is the
        // work of its own 100 steps.
        bar->setFillAmount(0);
        VehicleStandardInput::Drilling = c.drill;
        VehicleStandardInput::Cutter = c.cutter;
        enterRock();
        // The condition is never met, so this simply runs the full 100 steps.
        stepsUntil([] { return false; }, 100);
        if (c.progress) {
            EXPECT_NEAR(bar->fillAmount(), 0.1f, 1e-3);
            EXPECT_TRUE(bar->gameObject().activeSelf());
            EXPECT_EQ(dust.state(), 1);
            EXPECT_EQ(inside.state(), 1);
            EXPECT_TRUE(fire->emission());
            EXPECT_TRUE(quake->enabled());
            EXPECT_TRUE(tween->enabled()) << "the rock pulses while it is worked";
        } else {
            EXPECT_EQ(bar->fillAmount(), 0);
            EXPECT_FALSE(bar->gameObject().activeSelf());
            EXPECT_FALSE(tween->enabled());
        }
        // The switches go off before the tool is moved away: with the drill on, hammering puts the
        // tool back on the stroke between A and B, which lies inside the rock.
        VehicleStandardInput::Drilling = false;
        VehicleStandardInput::Cutter = false;
        leaveRock();
        frames(2, 0.02f);
        EXPECT_EQ(dust.state(), 0);
        EXPECT_FALSE(fire->emission()) << "leaving stops the fire";
        EXPECT_FALSE(quake->enabled()) << "and the shake";
        EXPECT_FALSE(tween->enabled());
        EXPECT_FALSE(bar->gameObject().activeSelf());
    }
}

TEST_F(PingpongTest, HammeringReturnsToAEveryTwoSecondsAtSpeedOne) {
    // The tool is not moved to the rock here, since hammering itself places it on the stroke. The
    // 300 steps stay well short of the roughly 1000 that break the rock.
    VehicleStandardInput::Drilling = true;
    Quat q0 = tool->transform().rotation();
    Vec3 a = endA->transform().position(), b = endB->transform().position();
    int atA = 0, atB = 0;
    for (int i = 0; i < 300; ++i) {
        frames(1, 0.02f);
        double t = Time::time();
        Vec3 p = tool->transform().position();
        // Folds the two-second cycle into a blend from A to B and back: at t = 3.5 the remainder
        // is 1.5, which folds to 0.5, half-way along the stroke.
        float want = static_cast<float>(std::fmod(t, 2.0));
        want = want <= 1 ? want : 2 - want;
        EXPECT_NEAR(p.z, lerp(a, b, want).z, 1e-3) << "at " << t;
        double nearestEven = std::round(t / 2) * 2;
        if (std::fabs(t - nearestEven) < 1e-6) {
            EXPECT_NEAR(distance(p, a), 0, 1e-3) << t;
            ++atA;
        }
        // The odd second within the current two-second span: t = 3 gives floor(1.5) * 2 + 1 = 3,
        // the moment the tool should be at B.
        if (std::fabs(t - (std::floor(t / 2) * 2 + 1)) < 1e-6) {
            EXPECT_NEAR(distance(p, b), 0, 1e-3) << t;
            ++atB;
        }
    }
    // The end checks sit inside conditions, so without these counts the test could pass having
    // checked neither end. Six seconds of frames hold about three visits to each.
    EXPECT_GE(atA, 2);
    EXPECT_GE(atB, 2);
    EXPECT_EQ(tool->transform().rotation(), q0) << "the drill alone does not spin";
    VehicleStandardInput::Cutter = true;
    frames(3, 0.02f);
    // About 5 degrees a frame over three frames, with a little room for rounding.
    EXPECT_GT(angleBetween(q0, tool->transform().rotation()), 14.9f);
}

TEST_F(PingpongTest, StrokeBlendIsATriangleWave) {
    struct Case {
        double time;
        float speed, blend;
    };
    // Speed scales the time before folding: 3.25 at speed 1 leaves 1.25, which folds to 0.75,
    // while 1 at speed 2 is already a full cycle and gives 0.
    const Case cases[] = {{0, 1, 0},       {0.5, 1, 0.5}, {1, 1, 1}, {1.5, 1, 0.5},     {2, 1, 0},
                          {3.25, 1, 0.75}, {0.5, 2, 1},   {1, 2, 0}, {0.25, 0.5, 0.125}};
    for (const Case& c : cases)
        EXPECT_NEAR(Pingpong::strokeBlend(c.time, c.speed), c.blend, 1e-5)
            << c.time << " x " << c.speed;
}

TEST_F(PingpongTest, TheRockBreaksIntoPiecesThatAreGoneTwoSecondsLater) {
    VehicleStandardInput::Cutter = true;
    enterRock();
    long steps = stepsUntil([] { return Pingpong::pickedUp; }, 2000);
    // The first test sees 0.1 after 100 steps, so filling the bar takes about 1000; the exact
    // count catches a change in the rate or an extra frame of delay.
    EXPECT_EQ(steps, 1001);
    EXPECT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(dust.state(), 0);
    EXPECT_TRUE(fire->emission()) << "the fire stays on after the break";
    EXPECT_TRUE(quake->enabled());
    // Checks at 0.4 s and 0.55 s bracket the pause between the full bar and the break.
    seconds(0.4f);
    EXPECT_TRUE(rock->activeSelf());
    EXPECT_EQ(piecesAlive(), 0u);
    seconds(0.15f);
    EXPECT_FALSE(rock->activeSelf());
    EXPECT_TRUE(dummy->activeSelf());
    EXPECT_FALSE(dummy->getComponent<MeshRenderer>()->enabled());
    // One fragment for each triangle of the mesh, so the count follows the mesh rather than a
    // fixed number.
    EXPECT_EQ(piecesAlive(), MeshLibrary::get("rock:4")->triangleCount());
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(Pingpong::reachCount, 1);
    EXPECT_FALSE(VehicleStandardInput::Drilling);
    EXPECT_FALSE(VehicleStandardInput::Cutter);
    // The rock vanished with the tool inside: no leave, so the fire runs on; the shake, which
    // the player sees on the drawn camera, ends with the rock.
    frames(5, 0.02f);
    EXPECT_TRUE(fire->emission());
    EXPECT_FALSE(quake->enabled());
    // With the break about 0.5 s after the bar filled, the pieces are now roughly 1.95 s old and
    // still there; 0.3 s more takes them past two seconds.
    seconds(1.8f);
    EXPECT_GT(piecesAlive(), 0u);
    seconds(0.3f);
    EXPECT_EQ(piecesAlive(), 0u);
}

TEST_F(PingpongTest, WithTheTargetReachedTheLevelIsWonFiveSecondsLater) {
    VehicleStandardInput::Drilling = true;
    enterRock();
    stepsUntil([] { return Pingpong::reachCount == 1; }, 2000);
    // Taken before the extra frame below, so that frame counts towards the five seconds.
    double reached = Time::time();
    frames(1, 0.02f);
    EXPECT_TRUE(Pingpong::isReached);
    EXPECT_FALSE(GameSetup::isLevelFinish);
    stepsUntil([] { return GameSetup::isLevelFinish; }, 1000);
    EXPECT_NEAR(Time::time() - reached, 5.0, 0.05);
}

TEST_F(PingpongTest, WithoutFireThereIsNoShake) {
    pp->FireParticles = nullptr;
    VehicleStandardInput::Cutter = true;
    enterRock();
    stepsUntil([] { return false; }, 50);
    EXPECT_EQ(dust.state(), 1);
    EXPECT_FALSE(quake->enabled());
    EXPECT_FALSE(fire->emission());
    // Another volume stops the dust and hides the bar but leaves fire and shake alone.
    pp->FireParticles = &fire->gameObject();
    leaveRock();
    frames(2, 0.02f);
    // Leaving the rock has switched these off, so they are turned on by hand; otherwise nothing
    // would show which ones the other volume stops and which it leaves running.
    fire->setEmission(true);
    quake->setEnabled(true);
    dust.root->getComponent<ParticleSystem>()->setEmission(true);
    bar->gameObject().setActive(true);
    tool->transform().setPosition(other->transform().position());
    frames(3, 0.02f);
    EXPECT_EQ(dust.state(), 0);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_TRUE(fire->emission());
    EXPECT_TRUE(quake->enabled());
}

}  // namespace
}  // namespace dig::test
