// Notices for the player: the error line, the lines to draw (each counts down only once it
// is shown, a few at a time) and the notice log with its rotation.
#include "platform/engine/player_notice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/engine/log.h"

namespace dig::test {
namespace {
namespace fs = std::filesystem;

// Notices and log lines are shared by the whole program, so both are emptied before each test.
// Each test writes to a folder of its own.
class PlayerNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Seeded once and then drawn from for each test. With the process id, this keeps test
        // programs running side by side out of each other's folders.
        static std::mt19937_64 r(std::random_device{}());
        dir_ = fs::temp_directory_path() /
               ("digsite-notice-" + std::to_string(::getpid()) + "-" + std::to_string(r()));
        fs::create_directories(dir_);
        PlayerNotice::clear();
        Log::clear();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        PlayerNotice::clear();
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

TEST_F(PlayerNoticeTest, EachNoticeIsAnErrorLineAndShownForItsTimeOnceDrawn) {
    PlayerNotice::post("first", "");
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
    EXPECT_EQ(Log::lines()[0].text, "first");
    // Time before the first picture (loading) does not count.
    EXPECT_EQ(PlayerNotice::toDraw(30), std::vector<std::string>{"first"});
    // The call above was the first to draw the notice, so its 30 seconds were not charged. This
    // one leaves half a second.
    EXPECT_EQ(PlayerNotice::toDraw(PlayerNotice::kShownSeconds - 0.5f),
              std::vector<std::string>{"first"});
    PlayerNotice::post("second", "");
    // "first" has 0.1 seconds left after this, and the next call ends it. For "second" this is the
    // first drawing, so its time starts with the 0.2 that follows.
    EXPECT_EQ(PlayerNotice::toDraw(0.4f), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(PlayerNotice::toDraw(0.2f), std::vector<std::string>{"second"});
    EXPECT_EQ(PlayerNotice::toDraw(PlayerNotice::kShownSeconds), std::vector<std::string>{});
}

TEST_F(PlayerNoticeTest, AFewAtATimeTheOthersWaitTheirTurn) {
    for (int i = 0; i < 5; ++i)
        PlayerNotice::post("n" + std::to_string(i), "");
    EXPECT_EQ(PlayerNotice::toDraw(0), (std::vector<std::string>{"n0", "n1", "n2"}));
    EXPECT_EQ(PlayerNotice::toDraw(PlayerNotice::kShownSeconds - 1),
              (std::vector<std::string>{"n0", "n1", "n2"}));
    // One second was left, so all three end here and the waiting two move up in the same call. The
    // 2 seconds are not charged to them: otherwise they would be gone in the next check.
    EXPECT_EQ(PlayerNotice::toDraw(2), (std::vector<std::string>{"n3", "n4"}));
    EXPECT_EQ(PlayerNotice::toDraw(PlayerNotice::kShownSeconds - 1),
              (std::vector<std::string>{"n3", "n4"}));
}

TEST_F(PlayerNoticeTest, NoticeLogIsAppendedAndRotatedWhenLarge) {
    const fs::path log = dir_ / PlayerNotice::kLogName, older = dir_ / "notices.log.1";
    PlayerNotice::post("saved progress moved aside", dir_.string());
    std::string text = slurp(log);
    // "YYYY-MM-DD HH:MM:SS  text"
    ASSERT_EQ(text.size(), 21 + std::string("saved progress moved aside\n").size()) << text;
    // The stamp takes 19 characters and the two spaces bring it to 21, where the text starts.
    EXPECT_EQ(text.substr(19), "  saved progress moved aside\n");
    EXPECT_EQ(text[4], '-');
    // Grown past its limit, it becomes the older half and a new log starts; only two are kept.
    for (int round = 0; round < 3; ++round) {
        // The filler takes the log over its limit before the post, so the post has to rotate first
        // and then write its line into a new file.
        std::ofstream(log, std::ios::app) << std::string(PlayerNotice::kLogLimit, 'x') << "\n";
        PlayerNotice::post("round " + std::to_string(round), dir_.string());
        EXPECT_EQ(slurp(log).substr(21), "round " + std::to_string(round) + "\n");
        EXPECT_GT(fs::file_size(older), PlayerNotice::kLogLimit);
    }
    // The last rotation moved the log that held "round 1" and its filler, replacing the one with
    // "round 0".
    EXPECT_NE(slurp(older).find("round 1"), std::string::npos);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir_))
        files += e.path().filename().string().rfind("notices.log", 0) == 0;
    EXPECT_EQ(files, 2);
}

TEST_F(PlayerNoticeTest, FolderThatCannotTakeTheLogStillShowsTheNotice) {
    // A plain file stands where the folder should be, so nothing can be created under it, whatever
    // rights the test runs with.
    std::ofstream(dir_ / "blocker") << "x";
    PlayerNotice::post("progress will not be kept", (dir_ / "blocker").string());
    EXPECT_EQ(PlayerNotice::toDraw(0), std::vector<std::string>{"progress will not be kept"});
    // Only the notice itself: the failed write adds no line of its own.
    EXPECT_EQ(Log::lines().size(), 1u);
}

}  // namespace
}  // namespace dig::test
