// Engine core costs: a frame over a populated scene, delayed calls, timed sequences, and one
// settings-store write (SQLite, synchronous).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/store/sqlite_store.h"

namespace dig {
namespace {

// Three small behaviours, like the game's scripts: turn, count, follow.
class BenchSpin : public Component {
  public:
    void update() override { transform().rotate({0, 90 * Time::deltaTime(), 0}); }
};
class BenchCount : public Component {
  public:
    int frames = 0, steps = 0, ticks = 0;
    void fixedUpdate() override { ++steps; }
    void update() override { ++frames; }
    void Tick() { ++ticks; }
    Routine Wander(float wait) {
        co_await waitSeconds(wait);
        ++ticks;
        co_await nextFrame();
        ++ticks;
    }
    static void describe(TypeBuilder<BenchCount>& t) {
        t.op("Tick", &BenchCount::Tick);
        t.op("Wander", &BenchCount::Wander);
    }
};
class BenchFollow : public Component {
  public:
    Vec3 seen{};
    void lateUpdate() override { seen = transform().position(); }
};

void freshWorld() {
    static bool once = [] {
        registerAllModules();
        Registry::registerComponent<BenchSpin>("BenchSpin");
        Registry::registerComponent<BenchCount>("BenchCount");
        Registry::registerComponent<BenchFollow>("BenchFollow");
        return true;
    }();
    (void)once;
    World::get().unloadAll();
    Time::resetForTests();
    Time::setTimeScale(1);
    Log::clear();
}

std::vector<BenchCount*> populate(int objects) {
    std::vector<BenchCount*> counts;
    for (int i = 0; i < objects; ++i) {
        GameObject* o = createObject("Obj" + std::to_string(i));
        o->transform().setPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
        o->addComponent<BenchSpin>();
        counts.push_back(o->addComponent<BenchCount>());
        o->addComponent<BenchFollow>();
    }
    World::get().frame(1 / 60.0f);  // starts
    return counts;
}

void BM_Frame1000Objects3Components(benchmark::State& state) {
    freshWorld();
    populate(1000);
    for (auto _ : state)
        World::get().frame(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * 3000);
    World::get().unloadAll();
}
BENCHMARK(BM_Frame1000Objects3Components)->Unit(benchmark::kMicrosecond);

// Schedules 10,000 delayed calls over 100 components and runs the frames that fire them all.
void BM_DelayedCalls10000(benchmark::State& state) {
    freshWorld();
    auto counts = populate(100);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            counts[i % 100]->invoke("Tick", 0.01f * (i % 50));
        for (int f = 0; f < 32; ++f)
            World::get().frame(1 / 60.0f);
    }
    long fired = 0;
    for (auto* c : counts)
        fired += c->ticks;
    if (fired != 10000L * state.iterations()) state.SkipWithError("not every delayed call fired");
    state.SetItemsProcessed(state.iterations() * 10000);
    World::get().unloadAll();
}
BENCHMARK(BM_DelayedCalls10000)->Unit(benchmark::kMillisecond);

// Starts 10,000 timed sequences (wait, step, next frame, step) and runs them to the end.
void BM_TimedSequences10000(benchmark::State& state) {
    freshWorld();
    auto counts = populate(100);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            BenchCount* c = counts[i % 100];
            c->startRoutine(c->Wander(0.01f * (i % 30)));
        }
        for (int f = 0; f < 22; ++f)
            World::get().frame(1 / 60.0f);
    }
    long steps = 0;
    for (auto* c : counts)
        steps += c->ticks;
    if (steps != 20000L * state.iterations()) state.SkipWithError("not every sequence finished");
    state.SetItemsProcessed(state.iterations() * 10000);
    World::get().unloadAll();
}
BENCHMARK(BM_TimedSequences10000)->Unit(benchmark::kMillisecond);

// One write of the saved profile and the end of its frame, frames back to back: each frame's
// end waits for the last frame's commit, so this is about one commit (store_bench shows the
// time a level's end takes in a frame at 60 Hz).
void BM_StoreWriteSqlite(benchmark::State& state) {
    auto dir =
        std::filesystem::temp_directory_path() / ("digsite-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        auto store = SqliteStore::open((dir / "settings.sqlite").string());
        int i = 0;
        for (auto _ : state) {
            store->writeInt("CashPref", ++i);
            store->endFrame();
        }
        if (store->readInt("CashPref") != i) state.SkipWithError("the last write is not there");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWriteSqlite)->Unit(benchmark::kMicrosecond);

void BM_StoreReadSqlite(benchmark::State& state) {
    auto dir =
        std::filesystem::temp_directory_path() / ("digsite-bench-r-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        auto store = SqliteStore::open((dir / "settings.sqlite").string());
        store->writeInt("CashPref", 200);
        for (auto _ : state)
            benchmark::DoNotOptimize(store->readInt("CashPref"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreReadSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dig

BENCHMARK_MAIN();
