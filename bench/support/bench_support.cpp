/*
 * Times frames of the world with a steady clock, builds the scene the rock burst is measured in,
 * and starts the benchmark library once the modules are registered.
 */
#include "support/bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "missions/destruction/ExplodeMesh.h"
#include "platform/engine/game_object.h"
#include "platform/engine/modules.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"

namespace dig::bench {

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bool FrameTimes::add(double ms) {
    // Compared before worstMs is raised, since afterwards it could not be true; a tie with the
    // worst does not count as slowest.
    const bool slowest = ms > worstMs;
    totalMs += ms;
    worstMs = std::max(worstMs, ms);
    ++frames;
    return slowest;
}

double FrameTimes::meanMs() const {
    // With no frames the divisor becomes 1, so the mean is 0 / 1 = 0 instead of 0 / 0.
    return totalMs / std::max(1L, frames);
}

double timedFrame(float dt) {
    const auto t0 = Clock::now();
    World::get().frame(dt);
    return msSince(t0);
}

ExplodeMesh* rockBurstSite() {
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

bool runBenchmarks(int argc, char** argv) {
    registerAllModules();
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the flags it knows out of argv, so whatever is left here counts as
    // unknown and stops the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

}  // namespace dig::bench
