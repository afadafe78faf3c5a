// The rock bursting in a rock level: DivideMesh on the big rock (one flying piece per
// triangle, each with a box and a body) and the 2 s of frames until the last piece is gone.
// The goal: the burst call stays under 2 ms and the worst frame of the flight under a 60 Hz
// frame (16.7 ms) on one core, so the break never stutters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "missions/destruction/ExplodeMesh.h"
#include "platform/engine/game_object.h"
#include "platform/engine/modules.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"

namespace {

using namespace dig;
using Clock = std::chrono::steady_clock;

double g_burstMs = 0, g_worstFrameMs = 0;

ExplodeMesh* rockSite() {
    World::get().unloadAll();
    GameObject* ground = createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {60, 1, 60};
    GameObject* rock = createObject("DummyStone");
    rock->transform().setPosition({0, 0.85f, 0});
    rock->addComponent<MeshRenderer>()->mesh = "rock:seed=5,size=1.8";
    auto* burst = rock->addComponent<ExplodeMesh>();
    World::get().frame(0.02f);
    return burst;
}

void BM_RockBurst(benchmark::State& state) {
    double burstMs = 0, worst = 0;
    long bursts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ExplodeMesh* burst = rockSite();
        state.ResumeTiming();
        auto t0 = Clock::now();
        burst->DivideMesh();
        auto t1 = Clock::now();
        burstMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        for (int f = 0; f < 105; ++f) {  // 2.1 s: every piece has gone
            auto f0 = Clock::now();
            World::get().frame(0.02f);
            worst = std::max(worst,
                             std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
        }
        ++bursts;
    }
    g_burstMs = burstMs / std::max(1L, bursts);
    g_worstFrameMs = worst;
    state.counters["burst_ms"] = g_burstMs;
    state.counters["worst_frame_ms"] = g_worstFrameMs;
    World::get().unloadAll();
}
BENCHMARK(BM_RockBurst)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    dig::registerAllModules();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("rock burst: DivideMesh %.2f ms, worst frame of the flight %.2f ms\n", g_burstMs,
                g_worstFrameMs);
    return 0;
}
