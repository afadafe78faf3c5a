// Saved progress at a level's end, as the main thread sees it: the level frame writes the
// coins, "locks" and the mission's level key (GameSetup::CarStart), and the frame ends. The
// game's store (SettingsStore over the SQLite profile) is measured beside raw SQLite making the
// same three writes as three synced commits on the calling thread, which is what every write
// cost the frame before the writer thread; both on profiles of the same shape (write-ahead
// log, FULL sync), alternating in one run, with a 60 Hz frame's gap after each level end.
//
// Prints "ROW|figure|project|peer|goal" for scripts/bench.sh, and the details.
//   store_bench [LEVEL_ENDS]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/settings_store.h"
#include "platform/store/sqlite_store.h"

namespace fs = std::filesystem;
using namespace dig;
using Clock = std::chrono::steady_clock;

namespace {

double micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

struct Figures {
    std::vector<double> us;
    double median() {
        std::sort(us.begin(), us.end());
        return us.empty() ? 0 : us[us.size() / 2];
    }
    double worst() { return us.empty() ? 0 : *std::max_element(us.begin(), us.end()); }
};

// The game's level end: three read-modify-writes, then the frame's end.
void storeLevelEnd(int i) {
    SettingsStore::setInt("CashPref", SettingsStore::getInt("CashPref") + 100);
    SettingsStore::setInt("locks", SettingsStore::getInt("locks") + 1);
    SettingsStore::setInt("mission2", i % 5 + 1);
    SettingsStore::endFrame();
}

// The same with a synced commit per write, as each write was its own transaction.
struct RawProfile {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    explicit RawProfile(const std::string& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL,"
                     " int_value INTEGER, text_value TEXT);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO settings(key, int_value) VALUES(?1, ?2) ON CONFLICT(key)"
                           " DO UPDATE SET int_value = excluded.int_value;",
                           -1, &put, nullptr);
    }
    ~RawProfile() {
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    bool write(const char* key, int value) {
        sqlite3_bind_text(put, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(put, 2, value);
        bool ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
        return ok;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int levelEnds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const fs::path dir =
        fs::temp_directory_path() / ("digsite-store-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "game");
    fs::create_directories(dir / "raw");
    SettingsStore::install(SqliteStore::open((dir / "game" / "settings.sqlite").string()));
    RawProfile raw((dir / "raw" / "settings.sqlite").string());
    const auto frameGap = std::chrono::microseconds(16667);

    Figures game, nextFrame, peer;
    int cash = 0, locks = 0;
    bool ok = true;
    for (int i = 0; i < levelEnds; ++i) {
        auto t0 = Clock::now();
        storeLevelEnd(i);
        game.us.push_back(micros(Clock::now() - t0));
        std::this_thread::sleep_for(frameGap);
        // The next frame's end is where the store would wait if the commit were still running.
        t0 = Clock::now();
        SettingsStore::endFrame();
        nextFrame.us.push_back(micros(Clock::now() - t0));

        t0 = Clock::now();
        ok = raw.write("CashPref", cash += 100) && raw.write("locks", ++locks) &&
             raw.write("mission2", i % 5 + 1) && ok;
        peer.us.push_back(micros(Clock::now() - t0));
        std::this_thread::sleep_for(frameGap);
    }
    SettingsStore::install(std::make_unique<MemoryStore>());  // closes the profile
    auto check = SqliteStore::open((dir / "game" / "settings.sqlite").string());
    if (check->readInt("CashPref") != 100 * levelEnds || check->readInt("locks") != levelEnds ||
        !ok) {
        std::printf("store_bench: the writes did not all reach the profiles\n");
        return 1;
    }
    check.reset();
    fs::remove_all(dir);

    std::printf("store_bench: %d level ends, 3 writes each\n", levelEnds);
    std::printf("  game store, level-end frame: median %.1f us, worst %.1f us\n", game.median(),
                game.worst());
    std::printf("  game store, next frame's end: median %.1f us, worst %.1f us\n",
                nextFrame.median(), nextFrame.worst());
    std::printf("  raw SQLite, 3 synced commits: median %.1f us, worst %.1f us\n", peer.median(),
                peer.worst());
    std::printf(
        "ROW|Store writes on the main thread at a level's end|%.0f us median, %.0f us worst "
        "(next frame waits %.0f us)|%.2f ms median, %.2f ms worst (raw SQLite, 3 synced "
        "commits)|no disk wait on the main thread\n",
        game.median(), game.worst(), nextFrame.worst(), peer.median() / 1000, peer.worst() / 1000);
    return 0;
}
