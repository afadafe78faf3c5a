// The log capture that tests and "expect log" read back.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/engine/log.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class LogTest : public WorldTest {};

TEST_F(LogTest, MarksFindWholeLinesAfterThem) {
    Log::debug("Beacon blink 1");
    size_t mark = Log::size();
    Log::error("Beacon blink 2");
    EXPECT_FALSE(Log::containsSince(mark, "Beacon blink 1"));
    EXPECT_TRUE(Log::containsSince(mark, "Beacon blink 2"));
    EXPECT_FALSE(Log::containsSince(mark, "Beacon blink"));  // the whole line, not a part
    EXPECT_TRUE(Log::containsSince(0, "Beacon blink 1"));
    EXPECT_EQ(Log::lines().back().level, LogLevel::Error);
}

// A long run drops old lines from the front; a mark taken before that still means the same.
TEST_F(LogTest, MarksSurviveALongRun) {
    for (int i = 0; i < 150000; ++i)
        Log::debug("filler");
    size_t mark = Log::size();
    Log::debug("after the mark");
    for (int i = 0; i < 60000; ++i)
        Log::debug("filler");
    EXPECT_TRUE(Log::containsSince(mark, "after the mark"));
    EXPECT_EQ(Log::size(), 210001u);
    size_t late = Log::size();
    EXPECT_FALSE(Log::containsSince(late, "after the mark"));
    Log::debug("last");
    EXPECT_TRUE(Log::containsSince(late, "last"));
    EXPECT_LT(Log::lines().size(), 200000u);
}

// The analytics worker logs from its own thread while the on-screen log reads the lines.
TEST_F(LogTest, ReadingWhileAnotherThreadLogsSeesWholeLines) {
    std::atomic<bool> done{false};
    std::thread worker([&done] {
        for (int i = 0; i < 20000; ++i)
            Log::debug("worker line " + std::to_string(i));
        done = true;
    });
    size_t seen = 0;
    while (!done || seen == 0) {
        for (const LogLine& l : Log::lines()) {
            ASSERT_EQ(l.text.rfind("worker line ", 0), 0u) << l.text;
            ++seen;
        }
    }
    worker.join();
    EXPECT_EQ(Log::lines().size(), 20000u);
    EXPECT_GT(seen, 0u);
}

}  // namespace
}  // namespace dig::test
