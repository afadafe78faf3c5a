// The frame in the window while the excavator drives down level0's road: a 1280x720 window
// (vsync off), level0 loaded for level 0, PLAY pressed, the intro skipped and the forward
// pedal held for 600 frames of 1/60 s. Beside it, in the same run and the same window, the
// floor of this machine's GL: an empty frame (clear and swap only).
//
//   Xvfb :57 -screen 0 1280x720x24 & DISPLAY=:57 build/dev/bench/window_bench [FRAMES] [PNG]
//
// With PNG, the last driving frame is written there too (to compare pictures by eye).
//
// Each frame is split into its parts, measured with the wall clock:
//   world    World::frame (scripts, UI, physics, cameras)
//   gather   collectRenderFrame (walking the scene, culling against the views)
//   submit   Renderer::render (GL calls; on a software driver part of the drawing is done here)
//   driver   Renderer::finish (waiting for the driver to finish drawing)
//   swap     GameWindow::present
// and the processor time the frames took on all threads (the software driver draws on as
// many threads as there are cores, so on a busy machine the wall clock waits for cores while
// the processor time stays what the picture costs).
// The goal: a mean frame of at most 8 ms and a worst frame of at most 12 ms on Mesa's
// llvmpipe. The last line is the row scripts/bench.sh collects.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/engine/world.h"
#include "platform/render/game_window.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"

namespace {

using namespace dig;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point& t) {
    auto now = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - t).count();
    t = now;
    return ms;
}

enum Part { kWorld, kGather, kSubmit, kDriver, kSwap, kParts };
const char* const kPartNames[kParts] = {"world", "gather", "submit", "driver", "swap"};

// Processor time of the whole process (every thread), in milliseconds.
double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
            static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0);
}

struct Series {
    std::vector<double> frames;
    double parts[kParts] = {};
    double cpu = 0;  // processor time of all the frames

    double mean() const {
        double s = 0;
        for (double f : frames)
            s += f;
        return frames.empty() ? 0 : s / static_cast<double>(frames.size());
    }
    double worst() const {
        return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    }
    // The frame below which the given share of the frames lie (0.5: the median).
    double quantile(double q) const {
        if (frames.empty()) return 0;
        std::vector<double> v = frames;
        auto k = static_cast<size_t>(q * static_cast<double>(v.size() - 1));
        std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
        return v[k];
    }
    long over(double ms) const {
        return std::count_if(frames.begin(), frames.end(), [&](double f) { return f > ms; });
    }
};

void clickIfShown(const char* path) {
    GameObject* o = GameObject::find(path);
    if (!o || !o->activeInHierarchy()) return;
    if (auto* b = o->getComponent<Button>()) b->click();
}

// Clear and swap only: what any picture costs on this driver.
Series emptyFrames(GameWindow& window, int frames) {
    Series s;
    RenderFrame empty;
    empty.width = window.drawableWidth();
    empty.height = window.drawableHeight();
    double cpu0 = 0;
    for (int i = 0; i < frames + 10; ++i) {
        if (i == 10) cpu0 = cpuMs();
        auto t0 = Clock::now(), t = t0;
        window.pumpEvents();
        window.renderer().render(empty);
        double submit = msSince(t);
        window.renderer().finish();
        double driver = msSince(t);
        window.present();
        double swap = msSince(t);
        if (i < 10) continue;  // the first frames warm the driver up
        s.parts[kSubmit] += submit;
        s.parts[kDriver] += driver;
        s.parts[kSwap] += swap;
        s.frames.push_back(std::chrono::duration<double, std::milli>(t - t0).count());
    }
    s.cpu = cpuMs() - cpu0;
    return s;
}

Series drivingFrames(GameWindow& window, int frames, RenderStats& stats, const char* png) {
    Series s;
    SettingsStore::install(std::make_unique<MemoryStore>());
    SettingsStore::setInt("LevelOpen", 0);
    World& w = World::get();
    w.unloadAll();
    if (!w.loadNow("level0")) return s;
    auto draw = [&] {
        window.pumpEvents();
        window.renderer().render(collectRenderFrame());
        window.present();
    };
    w.frame(1.0f / 60);
    draw();
    clickIfShown("MainCamera/Canvas/MissionStatement/Panel/PlayButton");
    w.frame(1.0f / 60);
    draw();
    clickIfShown("SkipCanvas/Skip");
    for (int i = 0; i < 40; ++i) {
        w.frame(1.0f / 60);
        draw();
    }
    Button* forward = nullptr;
    if (GameObject* o = GameObject::find("DrivingControls/Pedals/Forward"))
        forward = o->getComponent<Button>();
    if (!forward) std::fprintf(stderr, "window_bench: no forward pedal in level0\n");
    if (forward) forward->pointerDown(0, {});
    double cpu0 = cpuMs();
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now(), t = t0;
        window.pumpEvents();
        w.frame(1.0f / 60);
        double world = msSince(t);
        RenderFrame f = collectRenderFrame();
        double gather = msSince(t);
        window.renderer().render(f);
        double submit = msSince(t);
        window.renderer().finish();
        double driver = msSince(t);
        window.present();
        double swap = msSince(t);
        s.parts[kWorld] += world;
        s.parts[kGather] += gather;
        s.parts[kSubmit] += submit;
        s.parts[kDriver] += driver;
        s.parts[kSwap] += swap;
        s.frames.push_back(std::chrono::duration<double, std::milli>(t - t0).count());
    }
    s.cpu = cpuMs() - cpu0;
    stats = window.renderer().stats();
    int pw = 0, ph = 0;
    std::vector<uint8_t> px;
    if (png && window.renderer().readPixels(pw, ph, px)) writePng(png, pw, ph, px);
    if (forward) forward->pointerUp(0, {}, true);
    w.unloadAll();
    return s;
}

void print(const char* what, const Series& s) {
    std::printf("%-16s mean %6.2f ms  median %6.2f  99%% %6.2f  worst %6.2f  over 12 ms: %ld |",
                what, s.mean(), s.quantile(0.5), s.quantile(0.99), s.worst(), s.over(12));
    double n = static_cast<double>(std::max<size_t>(1, s.frames.size()));
    for (int p = 0; p < kParts; ++p)
        std::printf(" %s %.2f", kPartNames[p], s.parts[p] / n);
    std::printf(" | cpu %.2f\n", s.cpu / n);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    std::string why;
    if (!GameWindow::displayAvailable(why)) {
        std::fprintf(stderr, "window_bench: %s\n", why.c_str());
        return 1;
    }
    // The figure is a window on an X display (Xvfb): SDL must not fall back to drawing off
    // screen when the display is not there.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    registerAllModules();
    size_t logMark = Log::size();
    GameWindow window;
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    if (!window.open(o, why)) {
        std::fprintf(stderr, "window_bench: the window does not open: %s\n", why.c_str());
        return 1;
    }
    std::printf("window %dx%d, %d frames each\n", window.drawableWidth(), window.drawableHeight(),
                frames);
    std::vector<LogLine> lines = Log::lines();
    for (size_t i = logMark; i < lines.size(); ++i)
        if (lines[i].text.rfind("renderer: ", 0) == 0) std::printf("%s\n", lines[i].text.c_str());
    // The floor before and after the level, so that a change in the machine's load between
    // them shows.
    Series floorA = emptyFrames(window, frames / 2);
    RenderStats stats;
    Series level = drivingFrames(window, frames, stats, argc > 2 ? argv[2] : nullptr);
    Series floorB = emptyFrames(window, frames / 2);
    if (level.frames.empty()) {
        std::fprintf(stderr, "window_bench: level0 does not load\n");
        return 1;
    }
    Series floor = floorA;
    floor.frames.insert(floor.frames.end(), floorB.frames.begin(), floorB.frames.end());
    for (int p = 0; p < kParts; ++p)
        floor.parts[p] += floorB.parts[p];
    floor.cpu += floorB.cpu;
    print("empty frame", floor);
    print("level0 driving", level);
    std::printf("level0: %d draw calls, %ld triangles, %d meshes in the last frame\n",
                stats.drawCalls, stats.triangles, stats.meshesDrawn);
    double ratio = floor.mean() > 0 ? level.mean() / floor.mean() : 0;
    std::printf("level0 driving / empty frame: %.2f (mean)\n", ratio);
    double n = static_cast<double>(level.frames.size()),
           nf = static_cast<double>(std::max<size_t>(1, floor.frames.size()));
    std::printf(
        "ROW|Frame 1280x720 llvmpipe, level0 driving|mean %.1f ms, worst %.1f ms (%.1fx "
        "floor); processor %.1f ms a frame|empty frame mean %.1f ms, worst %.1f ms; "
        "processor %.1f ms|mean <= 8 ms, worst <= 12 ms\n",
        level.mean(), level.worst(), ratio, level.cpu / n, floor.mean(), floor.worst(),
        floor.cpu / nf);
    return 0;
}
