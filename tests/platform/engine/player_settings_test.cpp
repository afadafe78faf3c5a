// The player's settings file: values kept across a load, a damaged file moved aside with one
// line, single bad values falling back, keys of other builds kept, writes that replace the
// file whole, and a write that fails kept for later.
#include "platform/engine/player_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/engine/config_dir.h"
#include "platform/engine/log.h"

namespace dig::test {
namespace {
namespace fs = std::filesystem;

// Settings of these tests alone, defined once for the test program.
void defineTestSettings() {
    // Definitions outlast PlayerSettings::reset, which SetUp calls after this, so defining them
    // once is enough and the guard keeps later tests from defining them again.
    static bool done = false;
    if (done) return;
    done = true;
    // With a step of 0.25 the values it can hold are 0, 0.25, 0.5, 0.75 and 1.
    SettingDef n;
    n.key = "test.level";
    n.number = 0.5f;
    n.min = 0;
    n.max = 1;
    n.step = 0.25f;
    PlayerSettings::define(n);
    SettingDef t;
    t.key = "test.flag";
    t.kind = SettingKind::Toggle;
    PlayerSettings::define(t);
    SettingDef c;
    c.key = "test.mode";
    c.kind = SettingKind::Choice;
    // The first choice is also the default, as the tests below expect.
    c.choices = {"one", "two", "three"};
    PlayerSettings::define(c);
}

// Points the settings at a folder of the test's own and puts the former one back afterwards. The
// folder is only named in SetUp, not created: writeFile or the first save does that.
class PlayerSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        defineTestSettings();
        static std::mt19937_64 r(std::random_device{}());
        dir_ = fs::temp_directory_path() /
               ("digsite-settings-" + std::to_string(::getpid()) + "-" + std::to_string(r()));
        old_ = ConfigDir::path();
        ConfigDir::set(dir_.string());
        PlayerSettings::reset();
        Log::clear();
    }
    void TearDown() override {
        PlayerSettings::reset();
        ConfigDir::set(old_);
        // With an error code, a clean-up that fails does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void writeFile(const std::string& text) {
        fs::create_directories(dir_);
        std::ofstream(dir_ / "settings.json") << text;
    }
    std::string readFile() const {
        std::ifstream in(dir_ / "settings.json");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
    fs::path dir_;
    std::string old_;
};

TEST_F(PlayerSettingsTest, ValuesWrittenAreReadByTheNextLoad) {
    EXPECT_TRUE(PlayerSettings::setNumber("test.level", 0.75f));
    EXPECT_TRUE(PlayerSettings::setToggle("test.flag", true));
    EXPECT_TRUE(PlayerSettings::setText("test.mode", "three"));
    ASSERT_TRUE(PlayerSettings::saveNow());
    // The temporary file must not be left behind after a write that went well.
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));

    // Puts the defaults back in memory, so the values checked after the load can only have come
    // from the file.
    PlayerSettings::reset();
    EXPECT_FLOAT_EQ(PlayerSettings::number("test.level"), 0.5f);
    PlayerSettings::load();
    EXPECT_FLOAT_EQ(PlayerSettings::number("test.level"), 0.75f);
    EXPECT_TRUE(PlayerSettings::toggle("test.flag"));
    EXPECT_EQ(PlayerSettings::text("test.mode"), "three");
    // The file nests the keys by section and says its version.
    std::string text = readFile();
    // The part of the key before the dot becomes the section, so "test.level" is stored as "level"
    // inside "test".
    EXPECT_NE(text.find("\"test\": {"), std::string::npos) << text;
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
    EXPECT_TRUE(errors().empty());
}

TEST_F(PlayerSettingsTest, WritesHoldNumbersInRangeOnTheirStepAndRefuseStrangeChoices) {
    struct Case {
        float in, stored;
    };
    // 2 and -1 are held at the limits. 0.6 is 2.4 steps and goes to 2, which is 0.5; 0.9 is 3.6
    // steps and goes to 4, which is 1. Not-a-number gives the default 0.5, and not the 1 stored
    // just before it.
    for (Case c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.6f, 0.5f}, Case{0.9f, 1.0f},
                   Case{std::nanf(""), 0.5f}}) {
        PlayerSettings::setNumber("test.level", c.in);
        EXPECT_FLOAT_EQ(PlayerSettings::number("test.level"), c.stored) << c.in;
    }
    // Unlike a number out of range, an unknown choice is not bent to the nearest one: the call
    // returns false and the old value stays.
    EXPECT_FALSE(PlayerSettings::setText("test.mode", "four"));
    EXPECT_EQ(PlayerSettings::text("test.mode"), "one");
    EXPECT_FALSE(PlayerSettings::setNumber("test.flag", 1));  // not a number setting
}

TEST_F(PlayerSettingsTest, ADamagedFileIsMovedAsideWithOneLineAndTheDefaultsAreUsed) {
    // A file cut off in the middle, sound JSON that is not an object, and bytes that are not JSON
    // at all. Each must be treated as damaged.
    for (const char* damaged : {"{\"test\": {\"level\": 0.25", "[1, 2]", "\x01\x02 not json"}) {
        SCOPED_TRACE(damaged);
        // Also removes the file moved aside in the round before. Otherwise its name would be taken
        // and this round's file would get another one.
        fs::remove_all(dir_);
        // A value other than the default, so that reading 0.5 after the load proves the defaults
        // were put back.
        PlayerSettings::setNumber("test.level", 1);
        writeFile(damaged);
        Log::clear();
        PlayerSettings::load();
        EXPECT_FLOAT_EQ(PlayerSettings::number("test.level"), 0.5f);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find("is damaged"), std::string::npos) << errors()[0];
        EXPECT_NE(errors()[0].find("settings.json.damaged"), std::string::npos) << errors()[0];
        EXPECT_FALSE(fs::exists(dir_ / "settings.json"));
        std::ifstream aside(dir_ / "settings.json.damaged");
        std::string kept((std::istreambuf_iterator<char>(aside)), {});
        EXPECT_EQ(kept, damaged);  // never deleted: the player's file is all there
    }
    // A second damaged file does not replace the first one moved aside.
    writeFile("nope");
    // The file moved aside in the last round is still there, so this one has to take the next free
    // name.
    PlayerSettings::load();
    EXPECT_TRUE(fs::exists(dir_ / "settings.json.damaged2"));
}

TEST_F(PlayerSettingsTest, ABadValueFallsBackAloneAndTheRestIsRead) {
    writeFile(R"({"version": 1, "test": {"level": "loud", "flag": true, "mode": "nine"},
                 "audio": {"master": 7}})");
    PlayerSettings::load();
    EXPECT_FLOAT_EQ(PlayerSettings::number("test.level"), 0.5f);    // default
    EXPECT_TRUE(PlayerSettings::toggle("test.flag"));               // read
    EXPECT_EQ(PlayerSettings::text("test.mode"), "one");            // default
    EXPECT_FLOAT_EQ(PlayerSettings::number("audio.master"), 1.0f);  // held at its limit
    // One line each for the level that is not a number, the mode that is not a choice, and the
    // master volume of 7, which is brought down to 1.
    EXPECT_EQ(errors().size(), 3u);
    EXPECT_TRUE(fs::exists(dir_ / "settings.json"));  // not damaged as a whole
}

TEST_F(PlayerSettingsTest, KeysThisBuildDoesNotKnowAreWrittenBack) {
    // Covers both places for an unknown key: "later" inside a section this build knows, and
    // "future", a whole section it does not.
    writeFile(R"({"test": {"flag": true, "later": 3}, "future": {"thing": "kept"}})");
    PlayerSettings::load();
    PlayerSettings::setText("test.mode", "two");
    ASSERT_TRUE(PlayerSettings::saveNow());
    std::string text = readFile();
    EXPECT_NE(text.find("\"later\": 3"), std::string::npos) << text;
    EXPECT_NE(text.find("\"thing\": \"kept\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"mode\": \"two\""), std::string::npos) << text;
}

TEST_F(PlayerSettingsTest, AFailedWriteKeepsTheChangeAndTheOldFile) {
    PlayerSettings::setNumber("test.level", 0.25f);
    ASSERT_TRUE(PlayerSettings::saveNow());
    std::string before = readFile();
    // A folder where the temporary file goes: no write can start, not even as root.
    fs::create_directory(dir_ / "settings.json.tmp");
    PlayerSettings::setNumber("test.level", 1);
    Log::clear();
    EXPECT_FALSE(PlayerSettings::saveNow());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("tried again"), std::string::npos) << errors()[0];
    // The failure came at the temporary file, before the real one was touched, so the player still
    // has the last good save.
    EXPECT_EQ(readFile(), before);
    fs::remove(dir_ / "settings.json.tmp");
    EXPECT_TRUE(PlayerSettings::saveNow());  // still waiting, written once it can be
    // Reads the file again, so the 1 below comes from what was written and not from the value kept
    // in memory.
    PlayerSettings::load();
    EXPECT_FLOAT_EQ(PlayerSettings::number("test.level"), 1.0f);
}

TEST_F(PlayerSettingsTest, ListenersHearRealChangesAndEveryKeyOnLoad) {
    // The listener stays registered after the test ends, so the list it writes to is static and
    // not a local. The flag keeps a repeated run from adding a second listener, which would put
    // each key in twice.
    static std::vector<std::string> heard;
    static bool added = false;
    if (!added) {
        added = true;
        PlayerSettings::addListener([](const std::string& key) {
            // A load also reports the settings that other code has defined, so only the keys of
            // these tests are kept.
            if (key.rfind("test.", 0) == 0) heard.push_back(key);
        });
    }
    heard.clear();
    PlayerSettings::setToggle("test.flag", false);  // already off: no change
    EXPECT_TRUE(heard.empty());
    PlayerSettings::setToggle("test.flag", true);
    EXPECT_EQ(heard, std::vector<std::string>{"test.flag"});
    heard.clear();
    PlayerSettings::load();
    // A load reports all three keys, changed or not, in the order in which they were defined.
    EXPECT_EQ(heard, (std::vector<std::string>{"test.level", "test.flag", "test.mode"}));
    heard.clear();
    PlayerSettings::setText("test.mode", "two");
    PlayerSettings::restoreDefaults("test.");
    // Once for the new text and once for the return to the default. The load had already put the
    // flag back to off, so restoring it changes nothing and is not heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"test.mode", "test.mode"}));
}

}  // namespace
}  // namespace dig::test
