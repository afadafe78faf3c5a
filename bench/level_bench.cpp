// A level of mission 1 as the game runs it, without the window: level0 loaded for a level,
// PLAY pressed, the intro skipped and the excavator driven down its road for 10 s of play
// (500 frames of 0.02 s: the game's scripts, the UI, the physics with the vehicle, the props
// and the task site). Beside them a truck level of mission 2, "level10" (the longest haul):
// the dump truck driven up its road for the same 10 s. The goal: a frame stays well under 2 ms on
// one core on average and under 8 ms at worst, so the window keeps a 60 Hz picture with room for
// drawing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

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
};
Figures g_figures[12];
Figures g_truck;

void clickIfShown(const char* path) {
    GameObject* o = GameObject::find(path);
    if (!o || !o->activeInHierarchy()) return;
    if (auto* b = o->getComponent<Button>()) b->click();
}

// Loads the scene, presses PLAY (and SKIP INTRO where shown), holds DRIVE and times 500
// frames; repeated for each iteration of the benchmark.
Figures driveFrames(benchmark::State& state, const char* scene, int level) {
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        SettingsStore::install(std::make_unique<MemoryStore>());
        SettingsStore::setInt("LevelOpen", level);
        World::get().loadNow(scene);
        World::get().frame(0.02f);
        clickIfShown("MainCamera/Canvas/MissionStatement/Panel/PlayButton");
        World::get().frame(0.02f);
        clickIfShown("SkipCanvas/Skip");
        for (int i = 0; i < 25; ++i)
            World::get().frame(0.02f);
        Button* forward = nullptr;
        if (GameObject* o = GameObject::find("DrivingControls/Pedals/Forward"))
            forward = o->getComponent<Button>();
        if (forward) forward->pointerDown(0, {});
        state.ResumeTiming();
        for (int f = 0; f < 500; ++f)
            times.add(timedFrame());
        state.PauseTiming();
        if (forward) forward->pointerUp(0, {}, true);
        World::get().unloadAll();
        state.ResumeTiming();
    }
    Figures fig;
    fig.meanMs = times.meanMs();
    fig.worstMs = times.worstMs;
    state.counters["mean_frame_ms"] = fig.meanMs;
    state.counters["worst_frame_ms"] = fig.worstMs;
    return fig;
}

void BM_LevelFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    g_figures[level] = driveFrames(state, "level0", level);
}

void BM_TruckLevelFrames(benchmark::State& state) {
    g_truck = driveFrames(state, "level10", 0);
}
// One level of each task kind, the busiest areas: the drill site, the worker camp, the yard
// with the truck and the stones.
BENCHMARK(BM_LevelFrames)->Arg(6)->Arg(7)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TruckLevelFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (!runBenchmarks(argc, argv)) return 1;
    for (int level : {6, 7, 11})
        std::printf("level %d: mean frame %.3f ms, worst frame %.3f ms\n", level,
                    g_figures[level].meanMs, g_figures[level].worstMs);
    std::printf("truck level10: mean frame %.3f ms, worst frame %.3f ms\n", g_truck.meanMs,
                g_truck.worstMs);
    return 0;
}
