// Best times and medals: which medal a finish wins, the defaults and the order of a level's
// medal times, what a finish keeps in the saved progress, and the names and clock texts.
#include <gtest/gtest.h>

#include "level/LevelRecords.h"
#include "platform/store/settings_store.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

using records::Medal;

class LevelRecordsTest : public WorldTest {};

TEST(LevelRecordsMedal, EachLimitWinsItsMedalOnTheLimitItself) {
    const records::MedalTimes t{40, 60, 90};
    struct Case {
        float seconds;
        Medal medal;
    } cases[] = {{0, Medal::Gold},        {39.99f, Medal::Gold}, {40, Medal::Gold},
                 {40.01f, Medal::Silver}, {60, Medal::Silver},   {60.5f, Medal::Bronze},
                 {90, Medal::Bronze},     {90.01f, Medal::None}, {-1, Medal::None}};
    for (const Case& c : cases)
        EXPECT_EQ(records::medalFor(c.seconds, t), c.medal) << c.seconds << " s";
}

TEST_F(LevelRecordsTest, UnsetTimesComeFromTheLimitAndDisorderIsRaised) {
    records::MedalTimes d = records::medalTimes(0, 0, 0, 120);
    EXPECT_FLOAT_EQ(d.gold, 60);
    EXPECT_FLOAT_EQ(d.silver, 90);
    EXPECT_FLOAT_EQ(d.bronze, 120);
    records::MedalTimes own = records::medalTimes(30, 45, 0, 120);
    EXPECT_FLOAT_EQ(own.gold, 30);
    EXPECT_FLOAT_EQ(own.silver, 45);
    EXPECT_FLOAT_EQ(own.bronze, 120);
    EXPECT_TRUE(errorLines().empty());
    // Silver set above the limit: bronze is raised to it, and that is said once.
    records::MedalTimes bad = records::medalTimes(50, 130, 0, 120);
    EXPECT_FLOAT_EQ(bad.silver, 130);
    EXPECT_FLOAT_EQ(bad.bronze, 130);
    EXPECT_EQ(errorLines().size(), 1u);
}

// A first finish is a best; a faster one replaces it; a slower one keeps the time and the
// medal of the faster; a better medal from a finish that is not the best still counts (the
// level's medal times were made easier).
TEST_F(LevelRecordsTest, AFinishKeepsTheBestTimeAndTheBestMedal) {
    const records::MedalTimes t{40, 60, 90};
    records::Outcome first = records::submit("level6", 55.0f, t);
    EXPECT_TRUE(first.newBest);
    EXPECT_EQ(first.before.bestMs, 0);
    EXPECT_EQ(first.earned, Medal::Silver);
    EXPECT_EQ(SettingsStore::getInt("BestTime.level6"), 55000);
    EXPECT_EQ(SettingsStore::getInt("Medal.level6"), 2);

    records::Outcome faster = records::submit("level6", 38.25f, t);
    EXPECT_TRUE(faster.newBest);
    EXPECT_EQ(faster.before.bestMs, 55000);
    EXPECT_EQ(faster.after.bestMs, 38250);
    EXPECT_EQ(faster.after.medal, Medal::Gold);

    records::Outcome slower = records::submit("level6", 80.0f, t);
    EXPECT_FALSE(slower.newBest);
    EXPECT_EQ(slower.earned, Medal::Bronze);
    EXPECT_EQ(SettingsStore::getInt("BestTime.level6"), 38250);
    EXPECT_EQ(SettingsStore::getInt("Medal.level6"), 3);

    records::Outcome same = records::submit("level6", 38.25f, t);
    EXPECT_FALSE(same.newBest);  // a tie is not a new best

    // Another level keeps its own record.
    EXPECT_EQ(records::read("level7").bestMs, 0);
    EXPECT_EQ(records::read("level7").medal, Medal::None);

    SettingsStore::setInt("BestTime.level8", 70000);
    records::submit("level8", 75.0f, records::MedalTimes{80, 85, 90});
    EXPECT_EQ(SettingsStore::getInt("BestTime.level8"), 70000);
    EXPECT_EQ(SettingsStore::getInt("Medal.level8"), 3);
}

// Resetting the progress forgets every record, and only those.
TEST_F(LevelRecordsTest, ClearAllForgetsEveryLevelsRecord) {
    const records::MedalTimes t{40, 60, 90};
    for (const char* level : {"level0_2", "level6", "Enemies1"})
        records::submit(level, 30, t);
    records::submit("level6", 20, t);
    SettingsStore::setInt("CashPref", 500);
    records::clearAll();
    for (const char* level : {"level0_2", "level6", "Enemies1"}) {
        EXPECT_EQ(records::read(level).bestMs, 0) << level;
        EXPECT_EQ(records::read(level).medal, Medal::None) << level;
    }
    EXPECT_EQ(SettingsStore::getInt("CashPref"), 500);
    records::submit("level7", 50, t);  // a record after the reset is kept as before
    EXPECT_EQ(records::read("level7").medal, Medal::Silver);
}

// Values no build of the game writes (edited or damaged progress) read as something sane.
TEST_F(LevelRecordsTest, StrangeStoredValuesReadSafely) {
    SettingsStore::setInt("BestTime.level9", -5);
    SettingsStore::setInt("Medal.level9", 17);
    EXPECT_EQ(records::read("level9").bestMs, 0);
    EXPECT_EQ(records::read("level9").medal, Medal::Gold);
    SettingsStore::setInt("Medal.level9", -2);
    EXPECT_EQ(records::read("level9").medal, Medal::None);
    // A finish at 0 s (a success in the first frame) is still a finish.
    records::Outcome o = records::submit("level10", 0, records::MedalTimes{1, 2, 3});
    EXPECT_GT(o.after.bestMs, 0);
}

TEST(LevelRecordsText, ClockAndLevelNames) {
    struct Case {
        int ms;
        const char* text;
    } cases[] = {{0, "0:00.0"},     {15437, "0:15.4"},   {15450, "0:15.5"}, {59960, "1:00.0"},
                 {61049, "1:01.0"}, {754321, "12:34.3"}, {-20, "0:00.0"}};
    for (const Case& c : cases)
        EXPECT_EQ(records::clockText(c.ms), c.text) << c.ms;
    EXPECT_EQ(records::levelName("level0", 3), "level0_3");
    EXPECT_EQ(records::levelName("level0", -1), "level0_0");
    EXPECT_EQ(records::levelName("level6", 3), "level6");
    EXPECT_EQ(records::levelName("Enemies2", 0), "Enemies2");
}

}  // namespace
}  // namespace dig::test
