/*
 * Loads a scene and steps the world by fixed 1/60 s frames until the count is reached or the game
 * asks to quit, unless there is a scenario to play, which then takes over the run and its exit
 * status.
 */
#include "headless_run.h"

#include <cstdio>
#include <string>

#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "run_start.h"

namespace dig {

int runHeadless(const AppOptions& o) {
    World& w = World::get();
    if (std::string play = autoplayFile(o); !play.empty()) return runAutoplay(play, {});
    std::string first = loadFirstScene(o);
    if (first.empty()) return 1;
    const long frames = o.frames >= 0 ? o.frames : 600;  // ten seconds of play
    const float dt = 1.0f / 60.0f;
    std::printf("digsite: headless, scene %s, %ld frames\n", first.c_str(), frames);
    std::string lastScene = first;
    for (long i = 0; i < frames && !w.quitRequested(); ++i) {
        w.frame(dt);
        // Compared after the frame, so i + 1 is the number of frames finished: a change made in
        // the very first frame is reported as frame 1.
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
