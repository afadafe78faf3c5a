// A second copy of the game on a profile another copy holds does not start: it says why and
// writes nothing. Once the first has closed, the game starts as usual.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/store/sqlite_store.h"

namespace dig::test {
namespace {
namespace fs = std::filesystem;

struct GameRun {
    // Stays -1 when the game did not exit by itself, for example when a signal ended it, so it
    // matches neither expected code, 0 or 1.
    int status = -1;
    std::string err;
};
// Blocks until the game has exited. Its stderr goes to a file beside the data folder, not inside
// it, so the capture adds nothing to the profile under test.
GameRun runGame(const fs::path& dataDir) {
    const fs::path errFile = dataDir.parent_path() / "stderr.txt";
    std::string cmd = std::string(DIGSITE_BINARY) + " --headless --frames 2 --data-dir '" +
                      dataDir.string() + "' >/dev/null 2>'" + errFile.string() + "'";
    GameRun r;
    int st = std::system(cmd.c_str());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    FILE* f = std::fopen(errFile.c_str(), "r");
    char buf[4096];
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    while (f && std::fgets(buf, sizeof buf, f))
        r.err += buf;
    if (f) std::fclose(f);
    return r;
}

TEST(SecondCopyTest, GameDoesNotStartOnAProfileAnotherCopyHolds) {
    static std::mt19937_64 rng(std::random_device{}());
    const fs::path root = fs::temp_directory_path() / ("digsite-copies-" + std::to_string(rng()));
    const fs::path data = root / "data";
    fs::create_directories(data);
    {
        // Holds the profile until the end of this block; the second copy must run inside it.
        auto first = SqliteStore::open((data / "settings.sqlite").string());
        first->writeInt("CashPref", 700);
        first->saveNow();
        GameRun second = runGame(data);
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.err, "error: another copy of the game is using the saved progress in " +
                                  data.string() + "; close it first\n");
    }
    // The reopened store is a temporary, gone at the end of this statement, so the profile is free
    // again before the next run.
    EXPECT_EQ(SqliteStore::open((data / "settings.sqlite").string())->readInt("CashPref"), 700);
    GameRun later = runGame(data);
    EXPECT_EQ(later.status, 0) << later.err;
    fs::remove_all(root);
}

}  // namespace
}  // namespace dig::test
