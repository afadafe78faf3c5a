#include "menus/LevelSelection.h"

#include <string>

#include "menus/menu_screens.h"
#include "platform/anim/movie_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "services/CustomAnalytics.h"
#include "state/progress_keys.h"

namespace dig {

// A level's NEXT and MENU may leave the game-time factor at 0; the loading waits in game time.
void LevelSelection::awake() {
    Time::setTimeScale(1);
}

// "locks" is read again before every step, as the key may change under the loop.
void LevelSelection::start() {
    for (size_t i = 0; static_cast<int>(i) <= SettingsStore::getInt(keys::Locks); ++i) {
        if (i >= locks.size() && i >= levelsContent.size()) break;
        if (i < locks.size())
            if (GameObject* lock = locks[i].get()) lock->setActive(false);
        if (i < levelsContent.size())
            if (GameObject* b = levelsContent[i].get())
                if (auto* button = b->getComponent<Button>()) button->interactable = true;
    }
}

void LevelSelection::LoadScene(int SceneIndex) {
    CustomAnalytics::logLevelStarted("Level_No",
                                     std::to_string(SettingsStore::getInt(keys::LevelOpen)));
    if (GameObject* panel = loading.get()) panel->setActive(true);
    // The loading movie over the panel; a tap ends it, and the panel's bar shows the rest.
    MoviePlayer::playFullScreen("loading.mp4", Color{0, 0, 0, 1}, MovieControlMode::CancelOnInput);
    invoke("Loading", kLoadingSeconds);
    menu::playClick(*this, buttonSound);
    SettingsStore::setInt(keys::LevelOpen, SceneIndex);
    // One gameplay scene, level0, holds all of the first mission's levels ("LevelOpen" picks
    // the content); the intro after the vehicle shop loads "level" + LevelSelect.
    LevelSelect = kGameplayScene;
}

void LevelSelection::Loading() {
    SceneManager::loadScene(SceneManager::activeBuildIndex() + 1);
}

void LevelSelection::Back() {
    CustomAnalytics::logLevelStarted("Back", "MainMenu");
    menu::playClick(*this, buttonSound);
    SceneManager::loadScene(SceneManager::activeBuildIndex() - 1);
}

void LevelSelection::describe(TypeBuilder<LevelSelection>& t) {
    t.field("confirmation", &LevelSelection::confirmation)
        .field("loading", &LevelSelection::loading)
        .field("buttonSound", &LevelSelection::buttonSound)
        .field("levelOpen", &LevelSelection::levelOpen)
        .field("levelsContent", &LevelSelection::levelsContent)
        .field("locks", &LevelSelection::locks);
    t.op("LoadScene", &LevelSelection::LoadScene)
        .op("Loading", &LevelSelection::Loading)
        .op("Back", &LevelSelection::Back);
}

}  // namespace dig
