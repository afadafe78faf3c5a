// The rock bursting in a rock level: DivideMesh on the big rock (one flying piece per
// triangle, each with a box and a body) and the 2 s of frames until the last piece is gone.
// The goal: the burst call stays under 2 ms and the worst frame of the flight under a 60 Hz
// frame (16.7 ms) on one core, so the break never stutters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "missions/destruction/ExplodeMesh.h"
#include "platform/engine/world.h"
#include "support/bench_support.h"

namespace {

using namespace dig;
using namespace dig::bench;

double g_burstMs = 0, g_worstFrameMs = 0;

void BM_RockBurst(benchmark::State& state) {
    double burstMs = 0;
    FrameTimes flight;
    long bursts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ExplodeMesh* burst = rockBurstSite();
        state.ResumeTiming();
        auto t0 = Clock::now();
        burst->DivideMesh();
        burstMs += msSince(t0);
        for (int f = 0; f < 105; ++f)  // 2.1 s: every piece has gone
            flight.add(timedFrame());
        ++bursts;
    }
    g_burstMs = burstMs / std::max(1L, bursts);
    g_worstFrameMs = flight.worstMs;
    state.counters["burst_ms"] = g_burstMs;
    state.counters["worst_frame_ms"] = g_worstFrameMs;
    World::get().unloadAll();
}
BENCHMARK(BM_RockBurst)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (!runBenchmarks(argc, argv)) return 1;
    std::printf("rock burst: DivideMesh %.2f ms, worst frame of the flight %.2f ms\n", g_burstMs,
                g_worstFrameMs);
    return 0;
}
