// The analytics facade: the names it builds (blanks kept or replaced), its log mirror, its
// guard, the consent cache, and the stand-in's events table.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"
#include "platform/sdk/analytics.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_store.h"
#include "services/CustomAnalytics.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class AnalyticsFacadeTest : public WorldTest {};

// Only Debug lines are collected, in the order logged, so the tests can compare the facade's
// mirror exactly without lines of other levels getting in.
std::vector<std::string> debugLines() {
    std::vector<std::string> out;
    for (const auto& l : Log::lines())
        if (l.level == LogLevel::Debug) out.push_back(l.text);
    return out;
}

// Every caller of the two-argument logLevelStarted, with the name it produces.
struct StartedCase {
    const char* level;
    const char* levelNo;
    const char* event;
};
// The two arguments are joined with an underscore and nothing is trimmed: "Play " and "MainMenu"
// give "level_started_Play _MainMenu", with the blank still before the underscore.
const StartedCase kCallers[] = {
    {"Play ", "MainMenu", "level_started_Play _MainMenu"},
    {"Exit ", "MainMenu", "level_started_Exit _MainMenu"},
    {"Exit_No", "MainMenu", "level_started_Exit_No_MainMenu"},
    {"Exit_Yes", "MainMenu", "level_started_Exit_Yes_MainMenu"},
    {"Rate ", "MainMenu", "level_started_Rate _MainMenu"},
    {"More ", "MainMenu", "level_started_More _MainMenu"},
    {"Level_No", "4", "level_started_Level_No_4"},
    {"Back", "MainMenu", "level_started_Back_MainMenu"},
    {"GamePlay_Success_Level", "0", "level_started_GamePlay_Success_Level_0"},
    {"GamePlay_Fail_Level", "3", "level_started_GamePlay_Fail_Level_3"},
    {"GamePlay_TimesUp_Level", "11", "level_started_GamePlay_TimesUp_Level_11"},
    {"GamePlay_Pause_Level", "2", "level_started_GamePlay_Pause_Level_2"},
    {"GamePlay_MainMenu_Level", "7", "level_started_GamePlay_MainMenu_Level_7"},
    {"GamePlay_Restart_Level", "1", "level_started_GamePlay_Restart_Level_1"},
    {"Spin", "GO", "level_started_Spin_GO"},
    {"Spin", "Cancel", "level_started_Spin_Cancel"},
    {"Spin", "GetFreeTurn", "level_started_Spin_GetFreeTurn"},
    {"Coins", "Exchange", "level_started_Coins_Exchange"},
};

TEST_F(AnalyticsFacadeTest, LevelStartedKeepsBlanksAndMirrorsToTheLog) {
    for (const auto& c : kCallers) {
        SCOPED_TRACE(c.event);
        Log::clear();
        // The events pile up over the rows of the table, so the count taken here shows that one
        // call adds exactly one event, not merely that the last one matches.
        size_t before = AnalyticsSdk::instance().eventCount();
        CustomAnalytics::logLevelStarted(c.level, c.levelNo);
        auto ev = AnalyticsSdk::instance().events();
        ASSERT_EQ(ev.size(), before + 1);
        EXPECT_EQ(ev.back(), c.event);
        std::string l = c.level, n = c.levelNo;
        // The mirror is not the event name letter for letter: its second line has no underscore
        // after "level_started", so "Play " gives "Analytics: level_startedPlay _MainMenu". The
        // first line has two blanks after "level".
        EXPECT_EQ(debugLines(),
                  (std::vector<std::string>{"level  " + l, "Analytics: level_started" + l + "_" + n,
                                            "Analytics: logLevelStarted:" + l + ":" + n}));
    }
}

// The other forms: each operation with its event and its debug lines, in order.
struct FormCase {
    const char* what;
    std::function<void()> call;
    // Compared with the last event only, whereas the lines must match the whole debug output of
    // the call, in order.
    std::string event;
    std::vector<std::string> lines;
};

TEST_F(AnalyticsFacadeTest, OtherFormsReplaceBlanksWhereTheyShould) {
    // In the level forms the replaced blank and the joining underscore stand side by side: "Rate "
    // becomes "Rate_", so the name reads "Rate__MainMenu". The three-argument started form leaves
    // its last argument alone, as "Main Menu" shows. The first of three arguments stays out of the
    // event; only the failed form logs it, blank included. Notification names keep their blanks,
    // while a design event has each one replaced, so "a b  c" becomes "a_b__c".
    const std::vector<FormCase> cases = {
        {"started, three arguments",
         [] { CustomAnalytics::logLevelStarted("World 1", "Rate ", "Main Menu"); },
         "level_started_Rate__Main Menu",
         {"Analytics: level_startedRate__Main Menu"}},
        {"failed",
         [] { CustomAnalytics::logLevelFailed("Rate ", "MainMenu"); },
         "level_failed_Rate__MainMenu",
         {"Analytics: level_failed_Rate__MainMenu"}},
        {"failed, three arguments",
         [] { CustomAnalytics::logLevelFailed("World 1", "Rate ", "MainMenu"); },
         "level_failed_Rate__MainMenu",
         {"Analytics: level_failed_Rate__MainMenu",
          "Analytics: logLevelFailed:World 1:Rate_:MainMenu"}},
        {"completed",
         [] { CustomAnalytics::logLevelCompleted("Rate ", "MainMenu"); },
         "level_completed_Rate__MainMenu",
         {"Analytics: level_completed_Rate__MainMenu"}},
        {"completed, three arguments",
         [] { CustomAnalytics::logLevelCompleted("any", "Rate ", "MainMenu"); },
         "level_completed_Rate__MainMenu",
         {"Analytics: level_completed_Rate__MainMenu"}},
        {"notification",
         [] { CustomAnalytics::logNotificationOpened("Notification Opened"); },
         "Open_Notification Opened",
         {"level  Notification Opened", "Analytics: Open_Notification Opened"}},
        {"notification click",
         [] { CustomAnalytics::logNotificationOpened("Click"); },
         "Open_Click",
         {"level  Click", "Analytics: Open_Click"}},
        {"design event",
         [] { CustomAnalytics::logDesignEvent("Exit "); },
         "Exit_",
         {"Analytics: Exit_"}},
        {"design event, inner blanks",
         [] { CustomAnalytics::logDesignEvent("a b  c"); },
         "a_b__c",
         {"Analytics: a_b__c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        c.call();
        // Has to be an ASSERT: back() on an empty list in the next check would be undefined
        // behaviour.
        ASSERT_FALSE(AnalyticsSdk::instance().events().empty());
        EXPECT_EQ(AnalyticsSdk::instance().events().back(), c.event);
        EXPECT_EQ(debugLines(), c.lines);
    }
}

TEST_F(AnalyticsFacadeTest, AFailingSdkIsCaughtAndNothingHalfIsSent) {
    AnalyticsSdk::instance().setFailing(true);
    EXPECT_NO_THROW(CustomAnalytics::logLevelStarted("Play ", "MainMenu"));
    EXPECT_NO_THROW(CustomAnalytics::logDesignEvent("Exit "));
    EXPECT_TRUE(AnalyticsSdk::instance().events().empty());
    // The "level" line is written before the send and survives the failure, but the usual mirror
    // lines are missing and the error line stands in their place. A design event has no "level"
    // line, so it leaves the error alone.
    EXPECT_EQ(debugLines(),
              (std::vector<std::string>{
                  "level  Play ",
                  "Analytics: Error in Analytics: analytics SDK: the event level_started_Play "
                  "_MainMenu was not sent",
                  "Analytics: Error in Analytics: analytics SDK: the event Exit_ was not sent"}));
    AnalyticsSdk::instance().setFailing(false);
    CustomAnalytics::logDesignEvent("Exit ");
    // The list holds just the new event, so the two that failed were not queued for a later send.
    EXPECT_EQ(AnalyticsSdk::instance().events(), (std::vector<std::string>{"Exit_"}));
}

// The cached value is a static, so the first check relies on it still being -1 when the test
// begins. The steps then run -1, 0, 1, 2: each value up to 1 makes the next call read the store
// again, and the 2 is kept although the store has gone back to 0.
TEST_F(AnalyticsFacadeTest, ConsentValueIsReadAgainOnlyWhileAtMostOne) {
    EXPECT_EQ(CustomAnalytics::ConsentValue, -1);
    EXPECT_EQ(CustomAnalytics::getConsentValue(), 0);  // never written
    SettingsStore::setInt("ConsentValue", 1);
    EXPECT_EQ(CustomAnalytics::getConsentValue(), 1);
    SettingsStore::setInt("ConsentValue", 2);
    EXPECT_EQ(CustomAnalytics::getConsentValue(), 2);  // 1 was not kept
    SettingsStore::setInt("ConsentValue", 0);
    EXPECT_EQ(CustomAnalytics::getConsentValue(), 2);  // above 1: kept
}

// With a saved profile on disk the events go to the table beside it, bound as parameters,
// so any text is stored as it is.
TEST_F(AnalyticsFacadeTest, EventsAreAppendedToTheTableBesideTheProfile) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() /
               ("digsite-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The data directory is set before the profile store is opened, and both come before the first
    // event, because the table is expected in this directory.
    DataDir::set(dir.string());
    SettingsStore::install(openProfileStore());
    // The quote and bracket would end a text literal if the event were pasted into an SQL
    // statement; bound as a parameter, it must come back unchanged.
    const std::string nasty = "x'); DROP TABLE events; --\"";
    CustomAnalytics::logLevelStarted("Rate ", "MainMenu");
    AnalyticsSdk::instance().logEvent(nasty);
    std::string file = AnalyticsSdk::instance().eventsFile();
    EXPECT_EQ(file, (dir / "analytics.sqlite").string());
    EXPECT_EQ(AnalyticsSdk::readEventsTable(file),
              (std::vector<std::string>{"level_started_Rate _MainMenu", nasty}));
    // A later run appends to the same table.
    AnalyticsSdk::instance().reset();
    CustomAnalytics::logDesignEvent("Exit ");
    // Two rows from before the reset and one from after it make 3, so the reset leaves the table
    // on disk as it was.
    EXPECT_EQ(AnalyticsSdk::readEventsTable(file).size(), 3u);
    AnalyticsSdk::instance().reset();
    // The memory store replaces the profile on disk before the directory is removed, so the
    // installed store no longer depends on those files.
    SettingsStore::install(std::make_unique<MemoryStore>());
    std::filesystem::remove_all(dir);
}

TEST_F(AnalyticsFacadeTest, AMemoryProfileKeepsEventsInMemoryOnly) {
    CustomAnalytics::logDesignEvent("Exit ");
    EXPECT_EQ(AnalyticsSdk::instance().eventsFile(), "");
    EXPECT_EQ(AnalyticsSdk::instance().eventCount(), 1u);
}

TEST_F(AnalyticsFacadeTest, DependencyCheckCompletesOnAWorkerThread) {
    auto& sdk = AnalyticsSdk::instance();
    std::thread::id ran;
    std::string status;
    // The callback writes to locals through references from another thread, so waitForChecks must
    // return before they are read or go out of scope. It also subscribes and logs from the worker,
    // so both calls have to work from inside a completion.
    sdk.checkDependencies([&](const std::string& s) {
        ran = std::this_thread::get_id();
        status = s;
        sdk.subscribeMessages([](const std::string&, const PushMessage&) {});
        Log::error("messaging ready");
    });
    sdk.waitForChecks();
    // A default thread id differs from this thread's too, so this check would also pass if the
    // callback had never run; the status check below proves that it did.
    EXPECT_NE(ran, std::this_thread::get_id());
    EXPECT_EQ(status, "available");
    EXPECT_EQ(sdk.subscriberCount(), 1u);

    // The status text is handed to the callback as it was set, and a status other than "available"
    // still completes the check.
    sdk.setDependencyStatus("missing-play-services");
    sdk.checkDependencies([&](const std::string& s) { status = s; });
    sdk.waitForChecks();
    EXPECT_EQ(status, "missing-play-services");
}

}  // namespace
}  // namespace dig::test
