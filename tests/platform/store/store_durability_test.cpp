// A write that returned is never lost: a child process writes keys to the profile and reports
// each write once it has returned; the parent kills it at random moments and then checks that
// every reported write is on disk.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/sqlite_store.h"

namespace dig::test {
namespace {

[[noreturn]] void writerChild(const std::string& file, int round, int fd) {
    auto store = SqliteStore::open(file);
    for (int i = 0;; ++i) {
        store->writeInt("r" + std::to_string(round) + "." + std::to_string(i), i);
        store->writeInt("counter", round * 1000000 + i);
        if (i % 7 == 0)
            store->writeText("GameId",
                             "round " + std::to_string(round) + " write " + std::to_string(i));
        std::string ack = std::to_string(i) + "\n";
        if (::write(fd, ack.data(), ack.size()) < 0) ::_exit(3);
    }
}

// Reads acknowledgements until the deadline; returns the highest number seen (-1: none).
int readAcks(int fd, std::string& pending, std::chrono::steady_clock::time_point until,
             bool toEof) {
    int last = -1;
    char buf[4096];
    while (true) {
        int waitMs = 50;
        if (!toEof) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            waitMs = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, waitMs);
        if (r == 0) {
            if (toEof) continue;
            break;
        }
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;  // the child is gone and the pipe is drained
        pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            last = std::stoi(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
    }
    return last;
}

TEST(StoreDurabilityTest, KilledWriterLosesNoAcknowledgedWrite) {
    auto dir =
        std::filesystem::temp_directory_path() / ("digsite-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "settings.sqlite").string();
    std::mt19937 rng(20261223);
    int totalAcks = 0, roundsWithAcks = 0;
    std::vector<int> lastOf;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writerChild(file, round, fds[1]);
        }
        ::close(fds[1]);
        std::string pending;
        int last = -1;
        // Most rounds let the writer get going first (a busy machine may take a while to
        // start it); every fifth kills it wherever it is, even before its first write.
        if (round % 5 != 0) {
            auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (last < 0 && std::chrono::steady_clock::now() < giveUp)
                last = std::max(
                    last, readAcks(fds[0], pending,
                                   std::chrono::steady_clock::now() + std::chrono::milliseconds(20),
                                   false));
        }
        auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng));
        last = std::max(last,
                        readAcks(fds[0], pending, std::chrono::steady_clock::now() + delay, false));
        ::kill(pid, SIGKILL);
        // Lines already in the pipe were written after their write returned: they count too.
        last = std::max(last, readAcks(fds[0], pending, {}, true));
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own in round " << round;

        size_t logBefore = Log::size();
        auto store = SqliteStore::open(file);
        for (size_t i = logBefore; i < Log::size(); ++i)
            ADD_FAILURE() << "round " << round << ": " << Log::lines()[i].text;
        for (int i = 0; i <= last; ++i)
            ASSERT_EQ(store->readInt("r" + std::to_string(round) + "." + std::to_string(i)), i)
                << "round " << round << " lost acknowledged write " << i << " of " << last;
        if (last >= 0) {
            EXPECT_GE(store->readInt("counter").value_or(-1), round * 1000000 + last) << round;
            EXPECT_EQ(
                store->readText("GameId").value_or("").rfind("round " + std::to_string(round), 0),
                0u);
            ++roundsWithAcks;
        }
        totalAcks += last + 1;
        lastOf.push_back(last);
    }
    // Every round's writes are still there at the end.
    auto store = SqliteStore::open(file);
    for (int round = 0; round < static_cast<int>(lastOf.size()); ++round)
        for (int i = 0; i <= lastOf[round]; ++i)
            ASSERT_EQ(store->readInt("r" + std::to_string(round) + "." + std::to_string(i)), i)
                << round;
    EXPECT_GE(roundsWithAcks, 24);  // the kills really landed in the middle of writing
    RecordProperty("acknowledged_writes", totalAcks);
    for (auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dig::test
