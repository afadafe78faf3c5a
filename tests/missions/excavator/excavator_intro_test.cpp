// The excavator level intro: what each level index schedules, and the one-shot end.
#include <gtest/gtest.h>

#include "level/My_LevelManager.h"
#include "missions/excavator/GamePlay.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class ExcavatorIntro : public WorldTest {
  protected:
    GamePlay* play = nullptr;
    GameObject *camera = nullptr, *controls = nullptr, *demoCam = nullptr, *fallRock = nullptr,
               *dumperRock = nullptr, *skip = nullptr;
    std::vector<Animator*> people;

    void build(int level) {
        // Must be stored before the frame at the end of build(), because the level decides what is
        // scheduled at the start.
        SettingsStore::setInt("LevelOpen", level);
        camera = hidden("MainCamera");
        controls = hidden("Controls");
        demoCam = createObject("DemoCam");
        fallRock = createObject("FallRock");
        dumperRock = hidden("DumperRock");
        GameObject* excavator = machine("Excavator", {0, 0, 0});
        play = excavator->addComponent<GamePlay>();
        play->pickUpImg = progressBar();
        play->MainCamera = camera;
        play->Controling = controls;
        play->DemoCAm = demoCam;
        play->FallROck = fallRock;
        play->DemoDumperRock = dumperRock;
        for (int k = 0; k < 2; ++k) {
            auto* a = createObject("Worker" + std::to_string(k))->addComponent<Animator>();
            // Declares the parameter that the tests read back with GetBool.
            a->parameters = {"Run"};
            people.push_back(a);
            play->Peoples.push_back(a);
        }
        skip = createObject("SkipButton");
        GameObject* manager = createObject("LevelManager");
        // The shared instance is set by hand, since the manager is deactivated before any frame
        // runs.
        My_LevelManager::instance = manager->addComponent<My_LevelManager>();
        My_LevelManager::instance->skipbtn = skip;
        manager->setActive(false);  // only its skip button takes part here
        frames(1, 0.02f);
    }
    // True only when all four objects have switched. At the start none has, and a partial
    // hand-over counts as false too.
    bool handedOver() const {
        return camera->activeSelf() && controls->activeSelf() && !demoCam->activeSelf() &&
               !fallRock->activeSelf();
    }
};

// What one level index should do. A row with endsAfter 0 takes the branch of the test that ends
// the intro by hand.
struct IntroCase {
    int level;
    float endsAfter;  // seconds; 0: nothing is scheduled
    bool handsOver;   // the intro's end shows the play camera and the driving controls
    bool dumperRock;
};

class IntroSchedule : public ExcavatorIntro, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroSchedule, TheIntroEndsWhenTheLevelSaysAndShowsWhatItSays) {
    const IntroCase& c = GetParam();
    build(c.level);
    EXPECT_EQ(GamePlay::instance.get(), play);
    EXPECT_EQ(play->isInvoking("DestActive"), c.endsAfter > 0);
    EXPECT_EQ(play->isInvoking("PeopleRun"), c.level == 1 || c.level == 7);
    if (c.endsAfter == 0) {
        // 20 s is longer than the longest scheduled intro in the table, 15 s.
        frames(1000, 0.02f);  // 20 s: nothing happens on its own
        EXPECT_FALSE(play->NowStart);
        EXPECT_TRUE(skip->activeSelf());
        // Without a schedule the end still marks the start and hides the skip button, but leaves
        // cameras, controls and rock alone.
        play->DestActive();  // the skip button
        EXPECT_TRUE(play->NowStart);
        EXPECT_FALSE(skip->activeSelf());
        EXPECT_FALSE(camera->activeSelf());
        EXPECT_FALSE(controls->activeSelf());
        EXPECT_TRUE(demoCam->activeSelf());
        EXPECT_TRUE(fallRock->activeSelf());
        return;
    }
    // Counted from the start step, one frame ago.
    frames(static_cast<int>(c.endsAfter / 0.02f) - 4, 0.02f);
    // For an intro of 10 s the wait was 500 - 4 = 496 frames. With the one inside build() that is
    // 497 frames or 9.94 s, so the end is still to come.
    EXPECT_FALSE(play->NowStart);
    EXPECT_TRUE(skip->activeSelf());
    // Six more frames make 503, or 10.06 s. The few frames of margin on both sides absorb rounding
    // in the division and in the summed frame times.
    frames(6, 0.02f);
    EXPECT_TRUE(play->NowStart);
    EXPECT_FALSE(skip->activeSelf()) << "the end of the intro takes the skip button away";
    EXPECT_EQ(handedOver(), c.handsOver);
    // handedOver() is false for a partial change as well, so the demo camera is checked on its
    // own.
    if (!c.handsOver) {
        EXPECT_TRUE(demoCam->activeSelf()) << "levels 4 and 10 leave the scene as is";
    }
    EXPECT_EQ(dumperRock->activeSelf(), c.dumperRock);
}

// Levels 6 to 11 repeat the rows of 0 to 5. Level 12 doesn't continue the pattern: it schedules
// nothing, where level 0 ends after 10 s.
INSTANTIATE_TEST_SUITE_P(
    Levels, IntroSchedule,
    ::testing::Values(IntroCase{0, 10, true, false}, IntroCase{1, 10, true, false},
                      IntroCase{2, 4, true, true}, IntroCase{3, 15, true, true},
                      IntroCase{4, 0.5f, false, false}, IntroCase{5, 0, false, false},
                      IntroCase{6, 10, true, false}, IntroCase{7, 10, true, false},
                      IntroCase{8, 4, true, true}, IntroCase{9, 15, true, true},
                      IntroCase{10, 0.5f, false, false}, IntroCase{11, 0, false, false},
                      IntroCase{12, 0, false, false}));

// Level 0 is the control: its intro lasts just as long, but nobody runs.
TEST_F(ExcavatorIntro, BystandersRunSixSecondsIntoTheIntroOfLevelsOneAndSeven) {
    for (int level : {1, 7, 0}) {
        // build() appends, so without this people[0] would still point into the world that is
        // unloaded next.
        people.clear();
        World::get().unloadAll();
        build(level);
        frames(295, 0.02f);  // 5.9 s
        EXPECT_FALSE(people[0]->GetBool("Run"));
        // Counting the frame in build(), the first check is at 296 frames or 5.92 s and this one
        // at 306 frames or 6.12 s, on either side of the 6 s mark.
        frames(10, 0.02f);
        EXPECT_EQ(people[0]->GetBool("Run"), level != 0) << "level " << level;
        EXPECT_EQ(people[1]->GetBool("Run"), level != 0) << "level " << level;
        EXPECT_FALSE(play->NowStart) << "the intro ends at 10 s";
    }
}

// Level 2 suits this test because its end changes everything checked here, including the dumper
// rock, and its timer at 4 s still fires after an early skip.
TEST_F(ExcavatorIntro, TheSecondEndOfTheIntroDoesNothing) {
    build(2);
    play->DestActive();  // the skip button first
    EXPECT_TRUE(handedOver());
    EXPECT_TRUE(dumperRock->activeSelf());
    // The player's own changes since then must survive the timer's late call.
    camera->setActive(false);
    demoCam->setActive(true);
    dumperRock->setActive(false);
    frames(300, 0.02f);  // the scheduled end at 4 s comes and goes
    // No call is pending any more, so the unchanged objects below aren't just waiting for a late
    // one.
    EXPECT_FALSE(play->isInvoking("DestActive"));
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(demoCam->activeSelf());
    EXPECT_FALSE(dumperRock->activeSelf());
}

TEST_F(ExcavatorIntro, StartClearsTheSharedFlagsAndRunsGameTime) {
    // Static flags outlive a scene, so values left by an earlier level must be cleared at the
    // start.
    GamePlay::ExcavatorOn = GamePlay::pickedUp = GamePlay::pickingpaoitstart = true;
    // Stopped time, as a pause leaves it, must not keep the script from starting.
    Time::setTimeScale(0);
    build(0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(GamePlay::ExcavatorOn);
    EXPECT_FALSE(GamePlay::pickedUp);
    EXPECT_FALSE(GamePlay::pickingpaoitstart);
}

}  // namespace
}  // namespace dig::test
