// Frame cost of a working scene: an excavator, a dump truck, 50 stones and the quarry terrain
// (content/scenes/render_bench.json).
//
//   build/dev/bench/render_bench                      both, the window one needs a display
//   xvfb-run -s "-screen 0 1280x720x24" build/dev/bench/render_bench
//
// BM_HeadlessFrame: CPU time of one frame without a window (world frame, gathering the
// picture, the null renderer). BM_WindowFrame: wall time of one 1280x720 frame in the window
// (world frame, gathering, GL drawing with the shadow pass, swap; vsync off, finished before
// the clock stops), on Mesa's llvmpipe under Xvfb.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/modules.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/render/game_window.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"

namespace {

bool loadScene() {
    dig::registerAllModules();
    dig::World::get().unloadAll();
    return dig::World::get().loadNow("render_bench");
}

void BM_HeadlessFrame(benchmark::State& state) {
    dig::Screen::setSize(1280, 720);
    if (!loadScene()) {
        state.SkipWithError("the scene render_bench does not load");
        return;
    }
    dig::NullRenderer null;
    dig::World::get().frame(1.0f / 60);
    long triangles = 0;
    for (auto _ : state) {
        dig::World::get().frame(1.0f / 60);
        dig::RenderFrame f = dig::collectRenderFrame();
        null.render(f);
        triangles = null.stats().triangles;
        benchmark::DoNotOptimize(f.views.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

void BM_WindowFrame(benchmark::State& state) {
    std::string why;
    if (!dig::GameWindow::displayAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    auto window = std::make_unique<dig::GameWindow>();
    dig::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    if (!window->open(o, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    if (!loadScene()) {
        state.SkipWithError("the scene render_bench does not load");
        return;
    }
    // The first frames upload the meshes.
    for (int i = 0; i < 3; ++i) {
        dig::World::get().frame(1.0f / 60);
        window->renderer().render(dig::collectRenderFrame());
        window->present();
    }
    for (auto _ : state) {
        window->pumpEvents();
        dig::World::get().frame(1.0f / 60);
        window->renderer().render(dig::collectRenderFrame());
        window->present();
        window->renderer().finish();
    }
    state.counters["draws"] = window->renderer().stats().drawCalls;
    state.counters["width"] = window->drawableWidth();
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
