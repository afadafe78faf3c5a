#include "run_start.h"

#include <cstdio>

#include "platform/engine/app_focus.h"
#include "platform/engine/content_files.h"
#include "platform/engine/log.h"
#include "platform/engine/player_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"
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

std::string loadFirstScene(const AppOptions& o) {
    std::string first = o.scene;
    if (first.empty()) {
        if (SceneManager::buildList().empty()) {
            std::fprintf(stderr, "digsite: the scene list is empty\n");
            return "";
        }
        first = SceneManager::buildList()[0];
    }
    return World::get().loadNow(first) ? first : "";
}

void applicationToBackground() {
    if (AppFocus::inBackground()) return;
    AppFocus::lost();
    // In the background the game may be closed without a word: save what is waiting.
    SettingsStore::saveNow();
    PlayerSettings::saveNow();
    Log::debug("in the background: progress saved");
}

void applicationToFront() {
    AppFocus::gained();
}

}  // namespace dig
