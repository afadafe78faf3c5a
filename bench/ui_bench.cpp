// Costs of the canvas layer on a level-sized HUD (6 panels x 20 buttons with labels): the
// draw list the renderer takes every frame, one click routed through the topmost-widget
// search, and ten particle systems of 300 particles each stepping one frame.
#include <benchmark/benchmark.h>

#include "platform/anim/particle_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/modules.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw.h"

namespace dig {
namespace {

GameObject* child(GameObject* parent, const char* name) {
    GameObject* o = createObject(name);
    o->transform().setParent(&parent->transform(), false);
    return o;
}

// The library may call a benchmark function several times while it settles on an iteration count,
// so the HUD is built from an emptied world each time and does not pile up.
void buildHud() {
    World::get().unloadAll();
    registerAllModules();
    Screen::setSize(1280, 720);
    GameObject* canvas = createObject("Canvas");
    canvas->addComponent<Canvas>();
    for (int p = 0; p < 6; ++p) {
        GameObject* panel = child(canvas, "Panel");
        auto* prt = panel->addComponent<RectTransform>();
        // Panels stand 120 apart and are 110 wide, so x runs from -300 to 300 with 10 between
        // neighbours.
        prt->anchoredPosition = {-300.0f + 120 * p, 0};
        prt->sizeDelta = {110, 460};
        panel->addComponent<Image>();
        for (int b = 0; b < 20; ++b) {
            GameObject* btn = child(panel, "Button");
            auto* rt = btn->addComponent<RectTransform>();
            rt->anchoredPosition = {0, -220.0f + 22 * b};
            rt->sizeDelta = {100, 20};
            btn->addComponent<Image>();
            btn->addComponent<Button>();
            child(btn, "Label")->addComponent<Text>()->text = "Button";
        }
    }
    // Run here so that the first frame after building stays out of the timed loops.
    World::get().frame(1.0f / 60);
}

void BM_UiDrawList(benchmark::State& state) {
    buildHud();
    size_t n = 0;
    for (auto _ : state) {
        auto items = collectUiDrawList();
        n = items.size();
        // Keeps the compiler from dropping the list as unused; building and freeing it are both
        // inside the timing.
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(n);
    World::get().unloadAll();
}
BENCHMARK(BM_UiDrawList);

void BM_FrameWithRoutedClick(benchmark::State& state) {
    buildHud();
    for (auto _ : state) {
        Input::feedPointerPosition({640, 360});
        // Press and release are both fed before the one frame, and the timing covers that whole
        // world frame, not the search alone.
        Input::feedPointerButton(0, true);
        Input::feedPointerButton(0, false);
        World::get().frame(1.0f / 60);
    }
    World::get().unloadAll();
}
BENCHMARK(BM_FrameWithRoutedClick);

void BM_ParticlesStep(benchmark::State& state) {
    World::get().unloadAll();
    registerAllModules();
    for (int i = 0; i < 10; ++i) {
        auto* ps = createObject("Dust")->addComponent<ParticleSystem>();
        // 200 a second living 1.5 s gives 300 alive at once, which is just the cap set below.
        ps->rateOverTime = 200;
        ps->startLifetime = 1.5f;
        ps->maxParticles = 300;
    }
    // 120 frames are 2 s, longer than the 1.5 s lifetime, so the timed frames see old particles
    // ending as new ones start.
    for (int i = 0; i < 120; ++i)
        World::get().frame(1.0f / 60);  // fill up
    for (auto _ : state)
        World::get().frame(1.0f / 60);
    long total = 0;
    for (ParticleSystem* ps : ParticleSystem::all())
        total += ps->particleCount();
    state.counters["particles"] = static_cast<double>(total);
    World::get().unloadAll();
}
BENCHMARK(BM_ParticlesStep);

}  // namespace
}  // namespace dig

// The main supplied here does not register the modules, which is why the benchmarks do it
// themselves.
BENCHMARK_MAIN();
