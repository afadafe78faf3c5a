// What the game's benchmarks share: frame timing, the rock burst site of mission 1 (the peer
// several figures are measured beside) and the start of a benchmark program.
#pragma once

#include <chrono>

namespace dig {

class ExplodeMesh;

namespace bench {

using Clock = std::chrono::steady_clock;

// Milliseconds of wall clock since `t0`.
double msSince(Clock::time_point t0);

// The frame times of a run: their sum, the worst and how many.
struct FrameTimes {
    double totalMs = 0, worstMs = 0;
    long frames = 0;
    // Counts one frame; true when it is the slowest so far.
    bool add(double ms);
    double meanMs() const;  // 0 before the first frame
};

// One frame of the world of `dt` seconds; its wall time in milliseconds.
double timedFrame(float dt = 0.02f);

// A fresh world with mission 1's big rock on a slab of ground, after one frame: its
// `DivideMesh` is the burst (one flying piece per triangle, each with a box and a body).
ExplodeMesh* rockBurstSite();

// Registers the game's modules and runs the benchmarks the program defines; false when the
// command line has arguments the benchmark library does not know.
bool runBenchmarks(int argc, char** argv);

}  // namespace bench
}  // namespace dig
