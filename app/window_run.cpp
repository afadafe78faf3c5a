#include "window_run.h"

#include "headless_run.h"

#include <chrono>
#include <cstdio>

#include "platform/audio/audio.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/render/debug_draw.h"
#include "platform/render/game_window.h"
#include "platform/render/overlay_sources.h"
#include "platform/render/render_frame.h"
#include "platform/ui/link_opener.h"

namespace dig {

bool windowWanted(const AppOptions& o) {
    if (o.headless) return false;
    std::string why;
    if (!GameWindow::displayAvailable(why)) {
        std::printf("digsite: %s; running headless (nothing is drawn)\n", why.c_str());
        return false;
    }
    return true;
}

int runWindow(const AppOptions& o) {
    GameWindow window;
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen && !o.windowed;
    wo.touch = o.touch;
    // Pictures are made as fast as the machine goes, with fixed steps so they repeat.
    const bool picture = !o.screenshot.empty();
    wo.vsync = !picture;
    std::string error;
    if (!window.open(wo, error)) {
        std::printf("digsite: the window does not open (%s); running headless (nothing is drawn)\n",
                    error.c_str());
        return -1;
    }
    // A played game opens links in the browser; pictures for tests only record them.
    if (!picture) LinkOpener::setMode(LinkOpener::Mode::Open);
    // The window plays sound; without a device the silent backend keeps the same behaviour.
    Audio::openDevice();
    struct CloseAudio {
        ~CloseAudio() { Audio::closeDevice(); }
    } closeAudio;
    World& w = World::get();
    std::string first = o.scene;
    if (first.empty()) {
        if (SceneManager::buildList().empty()) {
            std::fprintf(stderr, "digsite: the scene list is empty\n");
            return 1;
        }
        first = SceneManager::buildList()[0];
    }
    if (!w.loadNow(first)) return 1;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const long frames = o.frames;
    long done = 0;
    bool open = true;
    auto draw = [&](float realDt) {
        RenderFrame f = collectRenderFrame();
        window.renderer().render(f);
        RenderStats s = window.renderer().stats();
        FrameStats::record(realDt, s.drawCalls, s.triangles);
    };
    if (!o.autoplay.empty()) {
        // The demo drives the frames; each is drawn and shown as it runs.
        int rc = runAutoplay(o.autoplay, [&](float dt) {
            window.pumpEvents();
            w.frame(dt);
            ++done;
            draw(dt);
            window.present();
        });
        if (picture) {
            draw(0);
            int pw = 0, ph = 0;
            std::vector<uint8_t> px;
            if (!window.renderer().readPixels(pw, ph, px) || !writePng(o.screenshot, pw, ph, px))
                return 1;
            std::printf("digsite: wrote %s (%dx%d) after the demo, in scene %s\n",
                        o.screenshot.c_str(), pw, ph, SceneManager::activeSceneName().c_str());
        }
        return rc;
    }
    while (open && !w.quitRequested() && (frames < 0 || done < frames)) {
        open = window.pumpEvents();
        if (!open) break;
        auto now = Clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        w.frame(picture ? 1.0f / 60.0f : real);
        ++done;
        draw(real);
        if (!(picture && done == frames)) {
            window.present();
            DebugDraw::expire(Time::realtimeSinceStartup());
        }
    }
    if (picture) {
        if (done == 0) draw(0);  // --frames 0: the scene as loaded
        int pw = 0, ph = 0;
        std::vector<uint8_t> px;
        if (!window.renderer().readPixels(pw, ph, px) || !writePng(o.screenshot, pw, ph, px))
            return 1;
        std::printf("digsite: wrote %s (%dx%d) after %ld frames of scene %s\n",
                    o.screenshot.c_str(), pw, ph, done, SceneManager::activeSceneName().c_str());
    }
    return 0;
}

}  // namespace dig
