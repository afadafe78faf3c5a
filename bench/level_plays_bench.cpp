// The twelve recorded level plays of mission 1 (tests/scenarios/missions/play_level_*.scn), one
// after another in one process through the scenario runner, as `digsite --headless --scenario`
// plays them: a fresh state per file, fixed frames, the game's scripts, UI, physics and meshes.
//
// Two figures:
//   - speed: seconds of play per second of wall clock (the real-time factor) over the twelve,
//     goal >= 500x;
//   - memory: resident memory after the twelve, beside the resident memory of the same process
//     right after start-up (modules registered, an empty world); goal <= 35 MB, and a second
//     round of the same twelve must not grow it.
//
// Usage: level_plays_bench [--rounds N (3; at least 2)] [--quiet] [SCENARIO_DIR]
// Prints one line per level and round, then `ROW|figure|project|peer|goal` lines for
// scripts/bench.sh. Exit status 1 when a play fails its expectations (its figures mean
// nothing then).
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app_main.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/engine/world.h"
#include "scenario_runner.h"

#ifndef DIGSITE_SCENARIO_DIR
#define DIGSITE_SCENARIO_DIR "tests/scenarios"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Resident set size of this process in MB (VmRSS of /proc/self/status).
double residentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Bytes the allocator has handed out and not had back, in MB: what the game holds, apart from
// what the allocator keeps cached for later.
double heapInUseMb() {
    struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
}

struct Play {
    std::string file;
    double playedSeconds = 0, wallSeconds = 0, rssMb = 0, heapMb = 0;
    int passed = 0, failed = 0;
};

struct Round {
    std::vector<Play> plays;
    double played() const {
        double s = 0;
        for (auto& p : plays)
            s += p.playedSeconds;
        return s;
    }
    double wall() const {
        double s = 0;
        for (auto& p : plays)
            s += p.wallSeconds;
        return s;
    }
    int failed() const {
        int n = 0;
        for (auto& p : plays)
            n += p.failed;
        return n;
    }
};

Round playRound(dig::ScenarioRunner& runner, const std::vector<std::string>& files, bool quiet,
                int roundNo) {
    Round r;
    for (const std::string& f : files) {
        Play p;
        p.file = f;
        auto t0 = Clock::now();
        runner.runFile(f, p.passed, p.failed);
        p.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        // Real time as the game counted it: the frames the play ran, times their length.
        p.playedSeconds = dig::Time::realtimeSinceStartup();
        // The level is over: what it leaves behind is measured with the world empty, as the
        // next file's fresh state would find it.
        dig::endScenarioState();
        p.rssMb = residentMb();
        p.heapMb = heapInUseMb();
        if (!quiet) {
            std::string name = f.substr(f.find_last_of('/') + 1);
            std::printf(
                "round %d  %-20s %6.1f s played in %6.3f s = %6.0fx  rss %6.1f MB  heap "
                "%6.1f MB%s\n",
                roundNo, name.c_str(), p.playedSeconds, p.wallSeconds,
                p.playedSeconds / std::max(1e-9, p.wallSeconds), p.rssMb, p.heapMb,
                p.failed ? "  (FAILED)" : "");
            std::fflush(stdout);
        }
        r.plays.push_back(p);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3;
    bool quiet = false;
    std::string dir = DIGSITE_SCENARIO_DIR;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) {
            rounds = std::max(2, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--quiet")) {
            quiet = true;
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: level_plays_bench [--rounds N] [--quiet] [DIR]\n");
            return 2;
        } else {
            dir = argv[i];
        }
    }
    std::vector<std::string> files;
    for (int level = 0; level < 12; ++level) {
        char name[64];
        std::snprintf(name, sizeof name, "/missions/play_level_%02d.scn", level);
        files.push_back(dir + name);
        if (!std::ifstream(files.back())) {
            std::fprintf(stderr, "level_plays_bench: no %s\n", files.back().c_str());
            return 2;
        }
    }

    dig::registerAllModules();
    // The plays' own log lines stay in the capture buffer; an empty world runs once, as a game
    // starts.
    dig::Log::setSink({});
    dig::World::get().frame(1.0f / 60.0f);
    const double startRss = residentMb();
    const double startHeap = heapInUseMb();
    std::printf("start-up (empty world): rss %.1f MB  heap %.1f MB\n", startRss, startHeap);

    dig::ScenarioRunner runner;
    runner.freshState = dig::freshScenarioState;
    std::vector<Round> all;
    for (int i = 0; i < rounds; ++i)
        all.push_back(playRound(runner, files, quiet, i + 1));

    int failed = 0;
    std::vector<double> factors;
    for (size_t i = 0; i < all.size(); ++i) {
        const Round& r = all[i];
        failed += r.failed();
        factors.push_back(r.played() / std::max(1e-9, r.wall()));
        std::printf(
            "round %zu: %.1f s played in %.3f s = %.0fx real time; rss after %.1f MB, "
            "heap after %.1f MB\n",
            i + 1, r.played(), r.wall(), factors.back(), r.plays.back().rssMb,
            r.plays.back().heapMb);
    }
    std::vector<double> sorted = factors;
    std::sort(sorted.begin(), sorted.end());
    const double factor = sorted[sorted.size() / 2];
    const double rssFirst = all.front().plays.back().rssMb;
    const double rssLast = all.back().plays.back().rssMb;
    const double heapFirst = all.front().plays.back().heapMb;
    const double heapLast = all.back().plays.back().heapMb;
    std::printf(
        "median factor %.0fx; growth from round 1 to round %zu: rss %+.1f MB, heap "
        "%+.1f MB\n",
        factor, all.size(), rssLast - rssFirst, heapLast - heapFirst);
    if (failed) std::printf("level_plays_bench: %d expectations failed\n", failed);

    std::printf(
        "ROW|Headless play, the twelve level plays in one process|%.0fx real time|"
        "1x (real time)|>= 500x\n",
        factor);
    std::printf(
        "ROW|Headless memory after the twelve level plays (rss)|%.1f MB|%.1f MB at "
        "start-up|<= 35 MB\n",
        rssFirst, startRss);
    std::printf(
        "ROW|Headless memory growth, the same twelve played again|%+.1f MB rss, %+.1f MB "
        "heap|0 MB|flat\n",
        rssLast - rssFirst, heapLast - heapFirst);
    return failed ? 1 : 0;
}
