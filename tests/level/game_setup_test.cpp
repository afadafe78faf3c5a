// The level controller's pieces that scenarios on the real level do not reach well: the clock
// label, the unlock keys of every mission's scenes, and the scene-bound helpers.
#include <gtest/gtest.h>

#include "level/GameSetup.h"
#include "menus/MissionSelection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class GameSetupTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameSetup::testKeyOn = true;
    }
    void TearDown() override {
        GameSetup::testKeyOn = false;
        WorldTest::TearDown();
    }
    // A level scene of the given name with the controller and a hidden success dialog.
    GameSetup* level(const std::string& name) {
        writeContent("scenes/build.json", R"({"scenes": ["a", "b", "c"]})");
        writeContent("scenes/" + name + ".json", R"({"objects": [
            {"name": "MainCamera", "components": [{"type": "GameSetup", "maxTime": 30,
              "successDialogue": "Won", "gamePlayBar": "Bar"}]},
            {"name": "Won", "active": false}, {"name": "Bar", "active": false}]})");
        EXPECT_TRUE(World::get().loadNow(name));
        frames(1);
        GameObject* cam = GameObject::find("MainCamera");
        return cam ? cam->getComponent<GameSetup>() : nullptr;
    }
};

TEST(GameSetupLabel, RoundsHalvesToEvenWithThreeDigits) {
    struct Case {
        float left, limit;
        const char* text;
    } cases[] = {
        {59.5f, 120, "060/120"}, {7.2f, 120, "007/120"},    {0.5f, 120, "000/120"},
        {1.5f, 120, "002/120"},  {2.5f, 120, "002/120"},    {3.5f, 120, "004/120"},
        {0.49f, 120, "000/120"}, {0.51f, 120, "001/120"},   {119.6f, 120, "120/120"},
        {0, 90, "000/090"},      {1234, 1500, "1234/1500"}, {-2.2f, 120, "-002/120"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameSetup::timeLabel(c.left, c.limit), c.text) << c.left;
}

// In a player's game S only reverses: the test key wins nothing there.
TEST_F(GameSetupTest, TheTestKeyWinsNothingInAPlayersGame) {
    GameSetup::testKeyOn = false;
    GameSetup* gs = level("level0");
    ASSERT_NE(gs, nullptr);
    gs->btn_Play();
    Input::feedKey(KeyCode::S, true);
    frames(3);
    Input::feedKey(KeyCode::S, false);
    frames(1);
    EXPECT_FALSE(GameSetup::isLevelFinish);
    GameSetup::testKeyOn = true;
    Input::feedKey(KeyCode::S, true);
    frames(2);
    Input::feedKey(KeyCode::S, false);
    EXPECT_TRUE(GameSetup::isLevelFinish) << "the same key in a test run wins";
}

// Winning a level of missions 2 to 5 opens the next level of that mission's picker; the
// multiple-of-5 scenes also open the next mission; the key is never lowered.
TEST_F(GameSetupTest, WinningRaisesTheKeysOfTheScenesMission) {
    struct Case {
        const char* scene;
        const char* key;  // the mission's own key, or null
        int before, after;
        int missionOpenAfter;  // with MissionSelect 2 and MissionOpen 2
    } cases[] = {
        {"level6", "mission2", 0, 2, 2},  {"level8", "mission2", 1, 4, 2},
        {"level10", "mission2", 3, 6, 3}, {"level11", "mission3", 0, 2, 2},
        {"level15", "mission3", 0, 6, 3}, {"level16", "mission4", 4, 4, 2},
        {"level20", "mission4", 2, 6, 3}, {"Enemies1", "enemy1", 0, 2, 2},
        {"Enemies4", "enemy1", 9, 9, 2},  {"level1", nullptr, 0, 0, 2},
        {"level0", nullptr, 0, 0, 3},     {"level25", nullptr, 0, 0, 3},
        {"Enemies5", nullptr, 0, 0, 2},   {"level21", nullptr, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        for (const char* k : {"mission2", "mission3", "mission4", "enemy1"})
            SettingsStore::setInt(k, 0);
        if (c.key) SettingsStore::setInt(c.key, c.before);
        SettingsStore::setInt("MissionOpen", 2);
        MissionSelection::MissionSelect = 2;
        GameSetup* gs = level(c.scene);
        ASSERT_NE(gs, nullptr);
        gs->btn_Play();
        gs->CarStart();
        if (c.key) {
            EXPECT_EQ(SettingsStore::getInt(c.key), c.after);
        }
        for (const char* k : {"mission2", "mission3", "mission4", "enemy1"}) {
            if (!c.key || std::string(k) != c.key) {
                EXPECT_EQ(SettingsStore::getInt(k), 0) << k;
            }
        }
        EXPECT_EQ(SettingsStore::getInt("MissionOpen"), c.missionOpenAfter);
        // Whatever the scene's name, the win ends the level frozen behind its dialog.
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(GameObject::find("Won") != nullptr);
        EXPECT_TRUE(GameSetup::pauseActive);
    }
}

// A win through the test key (S, also the keyboard's reverse) keeps no time and no medal; a
// played win of level0 keeps them under the level's own name, with the level's medal times.
TEST_F(GameSetupTest, OnlyAPlayedWinKeepsATime) {
    SettingsStore::setInt("LevelOpen", 4);
    GameSetup* gs = level("level0");
    ASSERT_NE(gs, nullptr);
    gs->goldTime = 10;
    gs->btn_Play();
    Input::feedKey(KeyCode::S, true);
    frames(2);
    Input::feedKey(KeyCode::S, false);
    frames(1);
    ASSERT_TRUE(GameSetup::isLevelFinish);
    gs->CarStart();
    EXPECT_EQ(SettingsStore::getInt("BestTime.level0_4", -1), -1);
    EXPECT_EQ(SettingsStore::getInt("Medal.level0_4", -1), -1);

    gs = level("level0");
    ASSERT_NE(gs, nullptr);
    gs->goldTime = 10;
    gs->btn_Play();
    frames(30);  // half a second of play
    GameSetup::isLevelFinish = true;
    frames(1);
    EXPECT_NEAR(gs->finishTime, 0.5f, 0.05f);
    gs->CarStart();
    EXPECT_NEAR(SettingsStore::getInt("BestTime.level0_4"), 500, 50);
    EXPECT_EQ(SettingsStore::getInt("Medal.level0_4"), 3);
}

TEST_F(GameSetupTest, CoinsMayGoNegativeAndHealthNeedsATank) {
    GameSetup* gs = level("level3");
    ASSERT_NE(gs, nullptr);
    SettingsStore::setInt("CashPref", 200);
    gs->CoinsDeduction(300);
    EXPECT_EQ(SettingsStore::getInt("CashPref"), -100);
    Log::clear();
    gs->HealthIncrement(20);  // no combat vehicle here: one line, nothing else
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
}

// Balances and counters at the int limits stay there: a reward on a full purse, a deduction
// from an empty one, one more unlock past the last.
TEST_F(GameSetupTest, CoinsAndUnlocksStopAtTheIntLimits) {
    constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
    struct Case {
        const char* what;
        int cash, locks, levelOpen;  // before
        int deduct;                  // CoinsDeduction's argument, or 0 for a won level
        int cashAfter, locksAfter, levelOpenAfter;
    } cases[] = {
        {"a win on a full purse", kMax - 50, 3, 3, 0, kMax, 4, 4},
        {"a win just below the top", kMax - 100, 3, 3, 0, kMax, 4, 4},
        {"one more unlock past the last", 0, kMax, kMax, 0, 100, kMax, kMax},
        {"a deduction from an empty purse", kMin + 10, 0, 0, 100, kMin, 0, 0},
        {"a deduction of the lowest int", 0, 0, 0, kMin, kMax, 0, 0},
        {"a deduction of the highest int", -1, 0, 0, kMax, kMin, 0, 0},
        {"an ordinary win", 200, 1, 1, 0, 300, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSetup* gs = level("level3");
        ASSERT_NE(gs, nullptr);
        SettingsStore::setInt("CashPref", c.cash);
        SettingsStore::setInt("locks", c.locks);
        SettingsStore::setInt("LevelOpen", c.levelOpen);
        if (c.deduct != 0) {
            gs->CoinsDeduction(c.deduct);
        } else {
            gs->btn_Play();
            gs->CarStart();  // rewards 100 and, at the highest level, one more unlock
            gs->btn_next();  // the next level
        }
        EXPECT_EQ(SettingsStore::getInt("CashPref"), c.cashAfter);
        EXPECT_EQ(SettingsStore::getInt("locks"), c.locksAfter);
        EXPECT_EQ(SettingsStore::getInt("LevelOpen"), c.levelOpenAfter);
    }
}

TEST_F(GameSetupTest, StartResetsTheSharedFlagsAndFreezesTheGame) {
    GameSetup::isLevelFinish = GameSetup::gameOver = GameSetup::isCrashed = true;
    GameSetup::goalAchievedCount = 4;
    GameSetup::adShow = GameSetup::pauseActive = false;
    GameSetup* gs = level("level3");
    ASSERT_NE(gs, nullptr);
    EXPECT_FALSE(GameSetup::isLevelFinish || GameSetup::gameOver || GameSetup::isCrashed);
    EXPECT_EQ(GameSetup::goalAchievedCount, 0);
    EXPECT_TRUE(GameSetup::adShow && GameSetup::pauseActive);
    EXPECT_EQ(gs->rewardedCash, 100);
    EXPECT_EQ(gs->timePassed, 30);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    frames(30);
    EXPECT_EQ(gs->timePassed, 30);  // nothing counts before play
    EXPECT_TRUE(GameSetup::adShow);
}

}  // namespace
}  // namespace dig::test
