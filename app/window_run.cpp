#include "window_run.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/player_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/render/debug_draw.h"
#include "platform/render/game_window.h"
#include "platform/render/graphics_quality.h"
#include "platform/render/overlay_sources.h"
#include "platform/render/render_frame.h"
#include "platform/store/settings_store.h"
#include "platform/ui/link_opener.h"
#include "run_start.h"

namespace dig {

// Writes the picture last drawn to FILE and says so, with when it was taken; false (and a
// line saying why) when there is no picture or the file cannot be written.
static bool writeScreenshot(GameWindow& window, const std::string& file, const std::string& when) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!window.renderer().readPixels(w, h, px)) {
        std::fprintf(stderr, "digsite: no picture to read back for %s\n", file.c_str());
        return false;
    }
    if (!writePng(file, w, h, px)) return false;
    std::printf("digsite: wrote %s (%dx%d) %s\n", file.c_str(), w, h, when.c_str());
    return true;
}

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
    // The player's window settings, unless the command line says otherwise for this run.
    int w = 0, h = 0;
    if (!o.sizeGiven &&
        WindowSettings::parseResolution(PlayerSettings::text("video.resolution"), w, h)) {
        wo.width = w;
        wo.height = h;
    }
    if (!o.fullscreen && !o.windowed) wo.fullscreen = PlayerSettings::toggle("video.fullscreen");
    wo.touch = o.touch;
    wo.scripted = !o.autoplay.empty();
    // Pictures are made as fast as the machine goes, with fixed steps so they repeat.
    const bool picture = !o.screenshot.empty();
    wo.vsync = !picture;
    std::string error;
    if (!window.open(wo, error)) {
        std::printf("digsite: the window does not open (%s); running headless (nothing is drawn)\n",
                    error.c_str());
        return -1;
    }
    GameWindow::followSettings();
    // A played game opens links in the browser; pictures for tests only record them.
    if (!picture) LinkOpener::setMode(LinkOpener::Mode::Open);
    // The window plays sound; without a device the silent backend keeps the same behaviour.
    Audio::openDevice();
    struct CloseAudio {
        ~CloseAudio() { Audio::closeDevice(); }
    } closeAudio;
    World& world = World::get();
    if (loadFirstScene(o).empty()) return 1;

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
            world.frame(dt);
            ++done;
            draw(dt);
            window.present();
        });
        if (picture) {
            draw(0);
            if (!writeScreenshot(window, o.screenshot,
                                 "after the demo, in scene " + SceneManager::activeSceneName()))
                return 1;
        }
        return rc;
    }
    bool focused = window.focused();
    while (open && !world.quitRequested() && (frames < 0 || done < frames)) {
        open = window.pumpEvents();
        if (!open) break;
        // Focus lost or minimised: a level pauses, the progress and the settings are saved.
        if (focused != window.focused()) {
            if (focused)
                applicationToBackground();
            else
                applicationToFront();
        }
        focused = window.focused();
        auto now = Clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        world.frame(picture ? 1.0f / 60.0f : real);
        ++done;
        draw(real);
        if (!(picture && done == frames)) {
            window.present();
            DebugDraw::expire(Time::realtimeSinceStartup());
        }
    }
    if (picture) {
        if (done == 0) draw(0);  // --frames 0: the scene as loaded
        if (!writeScreenshot(window, o.screenshot,
                             "after " + std::to_string(done) + " frames of scene " +
                                 SceneManager::activeSceneName()))
            return 1;
    }
    return 0;
}

}  // namespace dig
