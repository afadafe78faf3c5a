// A combat level under fire: "Enemies4" (six enemies, the most of the four levels) after
// PLAY, the tank made untouchable so that every enemy keeps firing at it for 20 s of play,
// and the tank's own FIRE held, so shells, explosions, debris and wrecks pile up. Beside it,
// in the same run, the peer: mission 1's rock burst (the rock split into a flying piece per
// triangle and the 2 s of frames until the last piece is gone, as bench/burst_bench.cpp
// times it). The goal: the fight's worst frame is in the same range as the burst's worst
// frame (at most 1.5 times it) and under a 60 Hz frame on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "missions/combat/EnemyGun.h"
#include "missions/combat/PlayerFiring.h"
#include "missions/combat/PlayerHealth.h"
#include "missions/destruction/ExplodeMesh.h"
#include "platform/engine/game_object.h"
#include "platform/engine/modules.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"

namespace {

using namespace dig;
using Clock = std::chrono::steady_clock;

struct Figures {
    double meanMs = 0, worstMs = 0;
    long enemyShots = 0, playerShots = 0;
};
Figures g_fight, g_burst;
int g_worstAt = -1;     // the frame of the fight with the worst time, counted from PLAY
long g_slowFrames = 0;  // frames of the fight over 1 ms

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_CombatUnderFire(benchmark::State& state) {
    double total = 0, worst = 0;
    long frames = 0, enemyShots = 0, playerShots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SettingsStore::install(std::make_unique<MemoryStore>());
        World::get().loadNow("Enemies4");
        World::get().frame(0.02f);
        if (GameObject* play =
                GameObject::find("MainCamera/Canvas/MissionStatement/Panel/PlayButton"))
            if (auto* b = play->getComponent<Button>()) b->click();
        World::get().frame(0.02f);
        GameObject* tank = GameObject::find("PlayerTank");
        if (!tank) {
            state.SkipWithError("Enemies4 has no PlayerTank");
            return;
        }
        tank->getComponent<PlayerHealth>()->hitDamage = 0;  // it must outlive the 20 s
        PlayerFiring* gun = GameObject::find("PlayerTank/Turret/Gun")->getComponent<PlayerFiring>();
        gun->FireHold(true);
        state.ResumeTiming();
        for (int f = 0; f < 1000; ++f) {
            auto f0 = Clock::now();
            World::get().frame(0.02f);
            double ms = msSince(f0);
            total += ms;
            if (ms > worst) g_worstAt = f;
            worst = std::max(worst, ms);
            ++frames;
            if (ms > 1.0) ++g_slowFrames;
        }
        state.PauseTiming();
        std::vector<GameObject*> enemies = GameObject::findGameObjectsWithTag("Enemy");
        for (GameObject* e : enemies)
            for (auto* g : e->getComponentsInChildren<PlayerFiring>(true))
                enemyShots += g->shotsFired;
        playerShots += gun->shotsFired;
        World::get().unloadAll();
        state.ResumeTiming();
    }
    g_fight.meanMs = total / std::max(1L, frames);
    g_fight.worstMs = worst;
    g_fight.enemyShots = enemyShots;
    g_fight.playerShots = playerShots;
    state.counters["mean_frame_ms"] = g_fight.meanMs;
    state.counters["worst_frame_ms"] = g_fight.worstMs;
    state.counters["enemy_shots"] = static_cast<double>(enemyShots);
}
BENCHMARK(BM_CombatUnderFire)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RockBurstPeer(benchmark::State& state) {
    double total = 0, worst = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World::get().unloadAll();
        GameObject* ground = createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->size = {60, 1, 60};
        GameObject* rock = createObject("DummyStone");
        rock->transform().setPosition({0, 0.85f, 0});
        rock->addComponent<MeshRenderer>()->mesh = "rock:seed=5,size=1.8";
        auto* burst = rock->addComponent<ExplodeMesh>();
        World::get().frame(0.02f);
        state.ResumeTiming();
        auto f0 = Clock::now();
        burst->DivideMesh();
        World::get().frame(0.02f);
        double first = msSince(f0);
        worst = std::max(worst, first);
        total += first;
        ++frames;
        for (int f = 0; f < 104; ++f) {
            auto t0 = Clock::now();
            World::get().frame(0.02f);
            double ms = msSince(t0);
            total += ms;
            worst = std::max(worst, ms);
            ++frames;
        }
    }
    g_burst.meanMs = total / std::max(1L, frames);
    g_burst.worstMs = worst;
    state.counters["worst_frame_ms"] = worst;
    World::get().unloadAll();
}
BENCHMARK(BM_RockBurstPeer)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    dig::registerAllModules();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "combat under fire: %ld enemy shots, %ld of the tank's, mean frame %.2f ms, "
        "worst %.2f ms (frame %d), %ld frames over 1 ms; rock burst: mean %.2f ms, "
        "worst %.2f ms\n",
        g_fight.enemyShots, g_fight.playerShots, g_fight.meanMs, g_fight.worstMs, g_worstAt,
        g_slowFrames, g_burst.meanMs, g_burst.worstMs);
    std::printf(
        "ROW|Combat level under fire (Enemies4, six enemies firing), worst frame|%.2f ms|"
        "%.2f ms: mission 1's rock burst|at most 1.5x the burst's, under 16.7 ms\n",
        g_fight.worstMs, g_burst.worstMs);
    std::printf(
        "ROW|Combat level under fire, mean frame|%.2f ms|%.2f ms: the rock burst's|"
        "under 2 ms\n",
        g_fight.meanMs, g_burst.meanMs);
    return 0;
}
