// How each of the twelve levels of level0 opens: its brief (time limit, mission statement,
// instruction line) before PLAY, and its intro: the demo camera's flight over the site with
// the falling rock and the workers, or the play view at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "level/GameSetup.h"
#include "level/My_LevelManager.h"
#include "missions/excavator/ExcavatorIntro.h"
#include "missions/excavator/GamePlay.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

struct LevelOpening {
    int level;
    float limit;       // seconds on the clock
    float intro;       // seconds of demo camera; 0: the level opens in the play view
    const char* line;  // the instruction line
    const char* statement;
};

void PrintTo(const LevelOpening& c, std::ostream* os) {
    *os << "level " << c.level;
}

const char* kRing = "Drive to the yellow ring";
const char* kGreen = "Drive into the green ring";

const LevelOpening kLevels[] = {
    {0, 180, 10, kRing,
     "Drive to the yellow ring beside the big rock. Switch on the cutter and cut the marked "
     "stone."},
    {1, 180, 10, kRing,
     "Drive to the marked point and break the big rock with the hammer. Keep clear of the "
     "cabin."},
    {2, 240, 4, kGreen,
     "Drive into the green ring next to the dump truck. Pick up the loose stones with the "
     "bucket and drop three into the truck's bed. Two stones dropped on the ground and the job "
     "fails."},
    {3, 200, 15, kRing,
     "Follow the track to the quarry face. Cut the marked stone out of the big rock."},
    {4, 160, 0, kRing, "Break the big rock at the marked point. Do not touch the barriers."},
    {5, 210, 0, kGreen,
     "The truck is waiting across the yard. Drive to the green ring, then load three stones "
     "into its bed."},
    {6, 240, 10, kRing, "Drive to the big rock and cut both marked stones."},
    {7, 150, 10, kRing,
     "Workers are on site: drive round them to the marked point and break the rock."},
    {8, 180, 4, kGreen,
     "Squeeze through the fence gap to the green ring and load three stones into the truck."},
    {9, 200, 15, kRing, "Cut both marked stones out of the quarry rock before the time runs out."},
    {10, 120, 0, kRing, "Short shift: break the big rock at the marked point in two minutes."},
    {11, 150, 0, kGreen,
     "Last job of the day: load three stones into the truck. Keep the yard clear - two stones "
     "on the ground and you are done."},
};

class Level0Intro : public WorldTest {
  protected:
    GameSetup* frame = nullptr;
    GamePlay* play = nullptr;
    ExcavatorIntro* intro = nullptr;
    GameObject *demoCam = nullptr, *playCam = nullptr, *controls = nullptr, *rock = nullptr,
               *area = nullptr;

    void open(int level) {
        SettingsStore::setInt("LevelOpen", level);
        ASSERT_TRUE(World::get().loadNow("level0"));
        // Found before the first frame, which hides some of them.
        playCam = GameObject::find("PlayCamera");
        controls = GameObject::find("DrivingControls");
        rock = GameObject::find("FallingRock");
        ASSERT_TRUE(playCam && controls && rock);
        frames(1, 0.02f);
        frame = GameObject::find("MainCamera")->getComponent<GameSetup>();
        play = GameObject::find("Player")->getComponent<GamePlay>();
        intro = GameObject::find("Intro")->getComponent<ExcavatorIntro>();
        ASSERT_TRUE(frame && play && intro && play->DemoCAm);
        demoCam = play->DemoCAm.get();
        ASSERT_TRUE(My_LevelManager::instance && My_LevelManager::instance->levelContent);
        area = My_LevelManager::instance->levelContent.get();
    }
    void pressPlay() {
        ASSERT_TRUE(GameObject::find("MainCamera/Canvas/MissionStatement/Panel/PlayButton")
                        ->getComponent<Button>()
                        ->click());
    }
    void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }
    Vec3 anchor(const std::string& name) {
        Transform* t = area->transform().find("Intro/" + name);
        EXPECT_NE(t, nullptr) << name;
        return t ? t->position() : Vec3{};
    }
    bool playView() const {
        return playCam->activeSelf() && controls->activeSelf() && !demoCam->activeSelf() &&
               !rock->activeSelf();
    }
    bool demoView() const {
        return !playCam->activeSelf() && !controls->activeSelf() && demoCam->activeSelf();
    }
};

float turnDot(Quat a, Quat b) {
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class LevelOpens : public Level0Intro, public ::testing::WithParamInterface<LevelOpening> {};

TEST_P(LevelOpens, WithItsBriefAndItsIntro) {
    const LevelOpening& c = GetParam();
    open(c.level);
    ASSERT_FALSE(HasFatalFailure());

    // The brief, before PLAY.
    EXPECT_FLOAT_EQ(frame->maxTime, c.limit);
    EXPECT_FLOAT_EQ(frame->timePassed, c.limit);
    auto* body =
        GameObject::find("MainCamera/Canvas/MissionStatement/Panel/Body")->getComponent<Text>();
    EXPECT_EQ(body->text, c.statement);
    // The instruction line shows at once where there is no flight to watch; otherwise it
    // waits for the play view.
    EXPECT_EQ(frame->instructionText->text, c.intro == 0 ? c.line : "");
    EXPECT_FLOAT_EQ(intro->length, c.intro);

    if (c.intro == 0) {
        EXPECT_TRUE(playView()) << "a level without a camera intro opens ready to drive";
        pressPlay();
        seconds(1);
        EXPECT_TRUE(playView());
        EXPECT_FALSE(rock->activeInHierarchy()) << "no rock lies about in the level";
        return;
    }

    // Behind the statement the clock stands: the camera waits at its start.
    EXPECT_TRUE(demoView());
    EXPECT_FALSE(GameObject::find("PointBar")) << "the point bar waits with the controls";
    Vec3 from = anchor("CameraFrom"), to = anchor("CameraTo"), drop = anchor("RockDrop");
    seconds(2);
    EXPECT_LT(distance(demoCam->transform().position(), from), 1e-3f);
    EXPECT_FALSE(rock->activeSelf()) << "the rock comes when it drops";

    // Everything around that can be pushed, to see that the rock disturbs nothing (it stays
    // within 5 m of where it is let go, checked below).
    std::vector<std::pair<Rigidbody*, Vec3>> bodies;
    for (Rigidbody* b : area->getComponentsInChildren<Rigidbody>())
        if (flatDistance(b->transform().position(), drop) < 12.0f)
            bodies.emplace_back(b, b->transform().position());

    // Flown a step at a time: the camera keeps well clear of the excavator (it never flies
    // through the machine or its raised arm) and high over the ground.
    const Vec3 machine = GameObject::find("Player")->transform().position();
    float nearest = 1e9f, lowest = 1e9f;
    auto fly = [&](float s) {
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) {
            frames(1, 0.02f);
            Vec3 at = demoCam->transform().position();
            nearest = std::min(nearest, distance(at, machine));
            lowest = std::min(lowest, at.y);
        }
    };

    pressPlay();
    // It drops 1.5 s before the middle of the intro, from up over the site's side.
    const float dropAt = std::max(0.0f, c.intro * 0.5f - 1.5f);
    if (dropAt > 0.1f) {
        fly(dropAt - 0.06f);
        EXPECT_FALSE(rock->activeSelf());
        fly(0.06f);
    } else {
        fly(0.02f);
    }
    ASSERT_TRUE(rock->activeSelf());
    EXPECT_LT(flatDistance(rock->transform().position(), drop), 0.1f);
    EXPECT_GT(rock->transform().position().y, drop.y - 1);
    const Quat rockTurn = rock->transform().rotation();
    fly(c.intro * 0.5f - dropAt);
    EXPECT_TRUE(demoView()) << "PLAY brings the HUD, but the driving controls wait";
    EXPECT_FALSE(GameObject::find("PointBar"));
    Vec3 mid = demoCam->transform().position();
    EXPECT_GT(distance(mid, from), 1.0f);
    EXPECT_GT(distance(mid, to), 1.0f);
    fly(c.intro * 0.5f - 0.04f);  // to the last frames of the intro
    EXPECT_GT(nearest, 10.0f) << "from the excavator";
    EXPECT_GT(lowest, 5.0f);
    EXPECT_TRUE(demoView());
    EXPECT_LT(distance(demoCam->transform().position(), to), 0.05f) << "the flight ends there";
    // The rock fell beside the site, tumbling, and came to rest near where it was let go.
    Vec3 landed = rock->transform().position();
    EXPECT_LT(landed.y, drop.y - 8) << "it fell";
    EXPECT_LT(flatDistance(landed, drop), 5.0f) << "it did not roll away";
    EXPECT_LT(turnDot(rock->transform().rotation(), rockTurn), 0.999f) << "it tumbled";
    for (auto& [b, at] : bodies)
        EXPECT_LT(distance(b->transform().position(), at), 0.05f) << b->gameObject().path();

    seconds(0.2f);
    EXPECT_TRUE(playView()) << "the play view comes when the intro ends";
    EXPECT_TRUE(play->NowStart);
    EXPECT_TRUE(GameObject::find("PointBar")) << "the point bar comes with the play view";
    EXPECT_EQ(frame->instructionText->text, c.line) << "the line comes with the play view";
    EXPECT_TRUE(GameObject::find("MainCamera/Canvas/LevelInstruction"));
    seconds(5.7f);  // past the frame's own clearing, 6 s after PLAY, in the 4 s intros
    EXPECT_EQ(frame->instructionText->text, c.line) << "it stands 6 s from the play view";
    seconds(0.2f);
    EXPECT_EQ(frame->instructionText->text, "");
    EXPECT_FALSE(GameObject::find("MainCamera/Canvas/LevelInstruction"));
    if (c.level == 2 || c.level == 3 || c.level == 8 || c.level == 9) {
        GameObject* dumper = play->DemoDumperRock.get();
        ASSERT_NE(dumper, nullptr);
        EXPECT_TRUE(dumper->activeSelf());
        EXPECT_LT(distance(dumper->transform().position(), anchor("DumperRock")), 1e-3f)
            << "it stands where the fallen rock came down, off the way";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelOpens, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelOpening>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// The skip button ends the intro at once, whatever the flight's state.
TEST_F(Level0Intro, SkipBringsThePlayViewAtOnce) {
    open(3);
    ASSERT_FALSE(HasFatalFailure());
    pressPlay();
    seconds(0.5f);
    ASSERT_TRUE(demoView());
    ASSERT_TRUE(GameObject::find("SkipCanvas/Skip")->getComponent<Button>()->click());
    frames(1, 0.02f);
    EXPECT_TRUE(playView());
    seconds(16);
    EXPECT_TRUE(playView()) << "the intro's own end changes nothing more";
}

// A pause during the intro holds the flight, and the resume does not bring the driving
// controls before their time.
TEST_F(Level0Intro, PauseHoldsTheFlightAndResumeKeepsTheControlsBack) {
    open(0);
    ASSERT_FALSE(HasFatalFailure());
    pressPlay();
    seconds(3);
    frame->Pause();
    Vec3 held = demoCam->transform().position();
    seconds(2);
    EXPECT_LT(distance(demoCam->transform().position(), held), 1e-4f);
    frame->Resume();
    frames(1, 0.02f);
    EXPECT_TRUE(demoView());
    seconds(7.2f);
    EXPECT_TRUE(playView());
}

// The workers of levels 1 and 7 stand by the site, off the way the excavator drives, and run
// off when the intro is 6 s old.
class Workers : public Level0Intro, public ::testing::WithParamInterface<int> {};

// How close the point comes to the excavator's way: the start, the reset points along the
// drive, the drill point.
float offRoute(Vec3 p, const std::vector<Vec3>& route) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        Vec3 a = route[i], b = route[i + 1];
        Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
        float t = std::clamp(dot(ap, ab) / std::max(dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, std::hypot(ap.x - ab.x * t, ap.z - ab.z * t));
    }
    return best;
}

TEST_P(Workers, StandBesideTheWayAndRunAtSixSeconds) {
    open(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(play->Peoples.size(), 3u) << "the intro hands the area's workers to the mission";
    std::vector<Vec3> route{{0, 0, 0}};
    for (GameObject* p : area->transform().find("ResetPoints")->gameObject().childObjects())
        route.push_back(p->transform().position());
    for (Collider* c : area->getComponentsInChildren<Collider>(true))
        if (c->gameObject().name == "DrillPoint") route.push_back(c->transform().position());
    ASSERT_EQ(route.size(), 5u) << "start, three reset points, the drill point";
    std::vector<Vec3> start;
    for (auto& person : play->Peoples) {
        ASSERT_TRUE(person);
        GameObject& who = person->gameObject();
        EXPECT_NE(who.tag, "Finish");
        EXPECT_TRUE(who.getComponentsInChildren<Collider>(true).empty()) << "nothing to hit";
        Vec3 body = who.transform().find("Body")->position();
        EXPECT_GT(offRoute(body, route), 6.0f) << who.path();
        start.push_back(body);
    }
    pressPlay();
    seconds(5.9f);
    for (auto& person : play->Peoples)
        EXPECT_FALSE(person->GetBool("Run"));
    seconds(0.2f);
    for (auto& person : play->Peoples)
        EXPECT_TRUE(person->GetBool("Run"));
    seconds(4);
    EXPECT_TRUE(playView());
    for (size_t i = 0; i < play->Peoples.size(); ++i) {
        GameObject& who = play->Peoples[i]->gameObject();
        Vec3 body = who.transform().find("Body")->position();
        EXPECT_GT(flatDistance(body, start[i]), 14.0f) << who.path() << " ran off";
        EXPECT_GT(offRoute(body, route), 6.0f) << who.path() << " away from the way";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Workers, ::testing::Values(1, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace dig::test
