#include "menus/TitleScreen.h"

#include <string>

#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"

namespace dig {

// A level left frozen (pause, result dialogs) hands a game-time factor of 0 to whatever
// loads next; the title runs its own clock.
void TitleScreen::start() {
    Time::setTimeScale(1);
    int level = SettingsStore::getInt(keys::LevelOpen);
    bool again = false;
    if (level < 0 || level >= levelCount) {
        level = 0;
        again = true;
        SettingsStore::setInt(keys::LevelOpen, level);
    }
    if (Text* t = levelText.get()) {
        std::string line =
            "Level " + std::to_string(level + 1) + " of " + std::to_string(levelCount);
        t->text = again ? "All levels done! Again from " + line : line;
    }
}

void TitleScreen::LoadScene(std::string sceneName) {
    SceneManager::loadScene(sceneName);
}

void TitleScreen::describe(TypeBuilder<TitleScreen>& t) {
    t.field("levelText", &TitleScreen::levelText).field("levelCount", &TitleScreen::levelCount);
    t.op("LoadScene", &TitleScreen::LoadScene);
}

}  // namespace dig
