#include "headless_run.h"

#include <cstdio>
#include <functional>
#include <string>

#include "platform/engine/content_files.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "scenario_runner.h"

namespace dig {

std::string autoplayFile(const AppOptions& o) {
    if (!o.autoplay.empty()) return o.autoplay;
    // A plain run on a machine without a display plays the packaged demo round.
    if (o.scene.empty() && o.frames < 0 && ContentFiles::exists("autoplay/demo.scn"))
        return ContentFiles::root() + "/autoplay/demo.scn";
    return "";
}

int runAutoplay(const std::string& file, const std::function<void(float)>& frameFn) {
    std::printf("digsite: playing %s by itself\n", file.c_str());
    ScenarioRunner runner;
    runner.echo = true;
    runner.frameFn = frameFn;
    return runner.runFiles({file});
}

int runHeadless(const AppOptions& o) {
    World& w = World::get();
    if (std::string play = autoplayFile(o); !play.empty()) return runAutoplay(play, {});
    std::string first = o.scene;
    if (first.empty()) {
        if (SceneManager::buildList().empty()) {
            std::fprintf(stderr, "digsite: the scene list is empty\n");
            return 1;
        }
        first = SceneManager::buildList()[0];
    }
    if (!w.loadNow(first)) return 1;
    const long frames = o.frames >= 0 ? o.frames : 600;  // ten seconds of play
    const float dt = 1.0f / 60.0f;
    std::printf("digsite: headless, scene %s, %ld frames\n", first.c_str(), frames);
    std::string lastScene = first;
    for (long i = 0; i < frames && !w.quitRequested(); ++i) {
        w.frame(dt);
        if (SceneManager::activeSceneName() != lastScene) {
            lastScene = SceneManager::activeSceneName();
            std::printf("digsite: frame %ld: now in scene %s\n", i + 1, lastScene.c_str());
        }
        if ((i + 1) % 300 == 0)
            std::printf("digsite: %ld frames, %.1f s of game time, %zu objects\n", i + 1,
                        Time::time(), w.objectCount());
    }
    std::printf("digsite: done after %ld frames in scene %s\n", Time::frameCount(),
                SceneManager::activeSceneName().c_str());
    return 0;
}

}  // namespace dig
