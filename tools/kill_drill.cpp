// The kill drill: a writer plays frames that write saved progress through the game's own store
// (SettingsStore over the SQLite profile, the store's end-of-frame hand-over in World::frame)
// and is killed with SIGKILL at a random moment, again and again on the same profile. After
// every kill the profile is opened the way the game opens it and checked:
//
//   - nothing is said: no notice, no damaged log, nothing moved aside;
//   - every acknowledged frame is there. The writer acknowledges frame F-1 once frame F has
//     ended: the store promises that a frame's writes are on disk when the next frame ends;
//   - the profile holds exactly the writes of a prefix of the frames played (each frame's
//     writes are committed together), on top of what the earlier rounds left;
//   - PRAGMA integrity_check says "ok".
//
//   kill_drill [KILLS] [--seed N] [--dir DIR] [--quiet]
//
// Exit status 0 when every round passed. The suite runs a short round; tools/kill_drill.sh N
// a long one.
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/player_notice.h"
#include "platform/engine/world.h"
#include "platform/store/module.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_store.h"

namespace fs = std::filesystem;
using namespace dig;

namespace {

constexpr int kSlots = 48;

// One write of a frame: an int or a text slot.
struct Write {
    std::string key;
    bool text = false;
    int value = 0;
    std::string words;
};

// The writes of frame F of round R: the same in the writer and in the check. Some frames write
// nothing; texts up to a few pages make commits of several frames of the log.
std::vector<Write> planOf(unsigned seed, int round, int frame) {
    std::mt19937 r(seed * 2654435761u ^ static_cast<unsigned>(round) * 40503u ^
                   static_cast<unsigned>(frame) * 2246822519u);
    std::vector<Write> out;
    const int n = static_cast<int>(r() % 5);
    for (int j = 0; j < n; ++j) {
        Write w;
        const int slot = static_cast<int>(r() % kSlots);
        w.text = r() % 4 == 0;
        if (w.text) {
            w.key = "t" + std::to_string(slot);
            w.words = "round " + std::to_string(round) + " frame " + std::to_string(frame) + " " +
                      std::string(r() % 6000, static_cast<char>('a' + r() % 26));
        } else {
            w.key = "i" + std::to_string(slot);
            w.value = round * 1000000 + frame * 10 + j;
        }
        out.push_back(std::move(w));
    }
    if (n > 0) out.push_back({"frame", false, round * 1000000 + frame, ""});
    return out;
}

// What the profile must hold: key -> int or text.
struct State {
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
    void apply(const std::vector<Write>& ws) {
        for (const Write& w : ws)
            if (w.text)
                texts[w.key] = w.words;
            else
                ints[w.key] = w.value;
    }
};

[[noreturn]] void writer(const std::string& file, unsigned seed, int round, int fd) {
    SettingsStore::install(SqliteStore::open(file));
    std::mt19937 pace(seed + static_cast<unsigned>(round));
    for (int f = 0;; ++f) {
        for (const Write& w : planOf(seed, round, f)) {
            if (w.text)
                SettingsStore::setText(w.key, w.words);
            else
                SettingsStore::setInt(w.key, w.value);
        }
        World::get().frame(1.0f / 60.0f);  // the store hands this frame over at its end
        // Frame f has ended, so frame f-1 is on disk.
        std::string ack = std::to_string(f - 1) + "\n";
        if (::write(fd, ack.data(), ack.size()) < 0) ::_exit(3);
        // Frames as fast as the machine goes, or spaced out as in a window.
        if (pace() % 2) std::this_thread::sleep_for(std::chrono::microseconds(pace() % 3000));
    }
}

// Reads acknowledgements until the deadline (or to the end when TO_EOF); the highest seen.
int readAcks(int fd, std::string& pending, std::chrono::steady_clock::time_point until, bool toEof,
             int last) {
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
        if (n <= 0) break;  // the writer is gone and the pipe is drained
        pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            last = std::max(last, std::stoi(pending.substr(0, nl)));
            pending.erase(0, nl + 1);
        }
    }
    return last;
}

std::string integrity(const std::string& file) {
    sqlite3* db = nullptr;
    std::string out = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        else
            out = sqlite3_errmsg(db);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

struct Totals {
    long frames = 0, acknowledged = 0, roundsWithAcks = 0, pastAck = 0;
};

// Kills one writer and checks what it left; false (with FAIL lines) when something is wrong.
bool round(const std::string& file, unsigned seed, int r, State& state, std::mt19937& rng,
           Totals& t) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(fds[0]);
        writer(file, seed, r, fds[1]);
    }
    ::close(fds[1]);
    std::string pending;
    int acked = -1;
    const auto now = [] { return std::chrono::steady_clock::now(); };
    // Most kills land once the writer is under way (a busy machine may take a while to start
    // it); every fifth lands wherever it is, even while the profile is being opened.
    if (r % 5 != 0) {
        auto giveUp = now() + std::chrono::seconds(10);
        while (acked < 0 && now() < giveUp)
            acked = readAcks(fds[0], pending, now() + std::chrono::milliseconds(20), false, acked);
    }
    auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng));
    acked = readAcks(fds[0], pending, now() + delay, false, acked);
    ::kill(pid, SIGKILL);
    // Lines already in the pipe were written after their frame ended: they count too.
    acked = readAcks(fds[0], pending, {}, true, acked);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    bool ok = true;
    auto fail = [&](const std::string& what) {
        std::printf("FAIL kill %d: %s\n", r, what.c_str());
        ok = false;
    };
    if (!WIFSIGNALED(status))
        fail("the writer stopped on its own (status " + std::to_string(status) + ")");

    // Open it as the game does: it must say nothing.
    size_t logBefore = Log::size();
    auto store = SqliteStore::open(file);
    for (size_t i = logBefore; i < Log::size(); ++i)
        fail("opening the profile said: " + Log::lines()[i].text);
    // The last frame that reached the disk, and the state after it.
    int onDisk = -1;
    if (auto f = store->readInt("frame"); f && *f >= r * 1000000) onDisk = *f - r * 1000000;
    int lastWriting = -1;  // the last acknowledged frame that wrote anything
    for (int f = 0; f <= acked; ++f)
        if (!planOf(seed, r, f).empty()) lastWriting = f;
    if (onDisk < lastWriting)
        fail("frame " + std::to_string(lastWriting) + " was acknowledged, the profile ends at " +
             std::to_string(onDisk));
    State want = state;
    for (int f = 0; f <= onDisk; ++f)
        want.apply(planOf(seed, r, f));
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string i = "i" + std::to_string(slot), tx = "t" + std::to_string(slot);
        auto wi = want.ints.find(i);
        std::optional<int> expect =
            wi == want.ints.end() ? std::nullopt : std::optional<int>(wi->second);
        if (store->readInt(i) != expect)
            fail(i + " is " + std::to_string(store->readInt(i).value_or(-1)) + ", frame " +
                 std::to_string(onDisk) + " left " + std::to_string(expect.value_or(-1)));
        auto wt = want.texts.find(tx);
        std::optional<std::string> expectText =
            wt == want.texts.end() ? std::nullopt : std::optional<std::string>(wt->second);
        if (store->readText(tx) != expectText)
            fail(tx + " is not what frame " + std::to_string(onDisk) + " left");
    }
    store.reset();
    if (std::string check = integrity(file); check != "ok") fail("integrity_check: " + check);
    for (auto& e : fs::directory_iterator(fs::path(file).parent_path())) {
        std::string name = e.path().filename().string();
        if (name.find("corrupt") != std::string::npos || name == PlayerNotice::kLogName)
            fail("left " + name);
    }
    state = want;
    t.frames += onDisk + 1;
    t.acknowledged += acked + 1;
    t.pastAck += onDisk - std::max(acked, -1);
    if (acked >= 0) ++t.roundsWithAcks;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 50;
    unsigned seed = 20261223;
    std::string dir;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (a == "--quiet")
            quiet = true;
        else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos)
            kills = std::atoi(a.c_str());
        else {
            std::fprintf(stderr, "usage: kill_drill [KILLS] [--seed N] [--dir DIR] [--quiet]\n");
            return 2;
        }
    }
    registerStoreModule();
    const bool ownDir = dir.empty();
    if (ownDir)
        dir = (fs::temp_directory_path() / ("digsite-kill-drill-" + std::to_string(::getpid())))
                  .string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (fs::path(dir) / "settings.sqlite").string();

    std::mt19937 rng(seed);
    State state;
    Totals t;
    int failed = 0;
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kills; ++r) {
        if (!round(file, seed, r, state, rng, t)) ++failed;
        if (!quiet && (r + 1) % 100 == 0)
            std::printf("kill drill: %d kills, %d failed\n", r + 1, failed);
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Most kills must land while the writer is writing, or the drill proves little.
    if (t.roundsWithAcks < kills * 7 / 10) {
        std::printf("FAIL only %ld of %d kills came after the first acknowledged frame\n",
                    t.roundsWithAcks, kills);
        ++failed;
    }
    std::printf(
        "kill drill: %d kills in %.1f s, %ld frames acknowledged, %ld frames on disk (%ld past "
        "the last acknowledgement), %d failed\n",
        kills, secs, t.acknowledged, t.frames, t.pastAck, failed);
    if (ownDir && failed == 0) fs::remove_all(dir);
    return failed == 0 ? 0 : 1;
}
