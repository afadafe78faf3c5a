// A combat level under fire: "Enemies4" (six enemies, the most of the four levels) after
// PLAY, the tank made untouchable so that every enemy keeps firing at it for 20 s of play,
// and the tank's own FIRE held, so shells, explosions, debris and wrecks pile up. Beside it,
// in the same run, the peer: mission 1's rock burst (the rock split into a flying piece per
// triangle and the 2 s of frames until the last piece is gone, as bench/burst_bench.cpp
// times it). The goal: the fight's worst frame is in the same range as the burst's worst
// frame (at most 1.5 times it) and under a 60 Hz frame on one core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "missions/combat/EnemyGun.h"
#include "missions/combat/PlayerFiring.h"
#include "missions/combat/PlayerHealth.h"
#include "missions/destruction/ExplodeMesh.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "support/bench_support.h"

namespace {

using namespace dig;
using namespace dig::bench;

struct Figures {
    double meanMs = 0, worstMs = 0;
    long enemyShots = 0, playerShots = 0;
};
Figures g_fight, g_burst;
int g_worstAt = -1;     // the frame of the fight with the worst time, counted from PLAY
long g_slowFrames = 0;  // frames of the fight over 1 ms

void BM_CombatUnderFire(benchmark::State& state) {
    FrameTimes fight;
    long enemyShots = 0, playerShots = 0;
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
            const double ms = timedFrame();
            if (fight.add(ms)) g_worstAt = f;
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
    g_fight.meanMs = fight.meanMs();
    g_fight.worstMs = fight.worstMs;
    g_fight.enemyShots = enemyShots;
    g_fight.playerShots = playerShots;
    state.counters["mean_frame_ms"] = g_fight.meanMs;
    state.counters["worst_frame_ms"] = g_fight.worstMs;
    state.counters["enemy_shots"] = static_cast<double>(enemyShots);
}
BENCHMARK(BM_CombatUnderFire)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RockBurstPeer(benchmark::State& state) {
    FrameTimes burst;
    for (auto _ : state) {
        state.PauseTiming();
        ExplodeMesh* rock = rockBurstSite();
        state.ResumeTiming();
        auto f0 = Clock::now();
        rock->DivideMesh();
        World::get().frame(0.02f);
        burst.add(msSince(f0));
        for (int f = 0; f < 104; ++f)
            burst.add(timedFrame());
    }
    g_burst.meanMs = burst.meanMs();
    g_burst.worstMs = burst.worstMs;
    state.counters["worst_frame_ms"] = burst.worstMs;
    World::get().unloadAll();
}
BENCHMARK(BM_RockBurstPeer)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (!runBenchmarks(argc, argv)) return 1;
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
