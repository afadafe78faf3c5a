/*
 * Drives a level picker from its setup: start brings the stored progress into range and copies it
 * to levelOpen, then update reapplies the button locks every frame and watches the back key. A
 * level button runs openLevel, which checks the build and takes one of three ways in: the via
 * scene, the intro or the level scene itself. The chosen level is left in shared state before the
 * load, because the next scene reads it.
 */
#include "menus/MissionPicker.h"

#include <cctype>
#include <string>

#include "menus/menu_screens.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"
#include "state/menu_flags.h"

namespace dig {

void MissionPicker::start() {
    // A level's NEXT and MENU may leave the game-time factor at 0.
    Time::setTimeScale(1);
    Log::debug(setup_.startLog + std::to_string(SettingsStore::getInt(setup_.key)));
    if (SettingsStore::getInt(setup_.key) <= 0) SettingsStore::setInt(setup_.key, 1);
    // With 5 levels, a stored 6 or more becomes 5.
    if (SettingsStore::getInt(setup_.key) >= setup_.levelCount + 1)
        SettingsStore::setInt(setup_.key, setup_.levelCount);
    levelOpen = SettingsStore::getInt(setup_.key);
    showButtons();
}

void MissionPicker::update() {
    showButtons();
    if (Input::getKeyUp(KeyCode::Escape)) {
        click();
        SceneManager::loadScene(1);
    }
}

bool MissionPicker::levelBuilt(int index) const {
    return index >= 0 && index < setup_.levelCount &&
           SceneManager::buildIndexOf(setup_.scenes[index]) >= 0;
}

// The first `levelOpen` buttons open, except those whose scene is not in the build yet: they
// stay locked and say so.
void MissionPicker::showButtons() {
    // Buttons beyond levelCount count as not built, so they stay locked but show no "ComingSoon".
    for (int i = 0; i < static_cast<int>(levelsContent.size()); ++i) {
        GameObject* button = levelsContent[static_cast<size_t>(i)].get();
        if (!button) continue;
        const bool built = levelBuilt(i);
        if (Transform* soon = button->transform().find("ComingSoon"))
            soon->gameObject().setActive(!built && i < setup_.levelCount);
        // A built level at or past levelOpen gets neither call and keeps the lock state it already
        // has.
        if (i < levelOpen && built) menu::setLocked(*button, false);
        if (!built) menu::setLocked(*button, true);
    }
}

void MissionPicker::click() {
    menu::playClick(*this, buttonSound);
}

void MissionPicker::OnBtnBack() {
    click();
    SceneManager::loadScene(setup_.backPosition);
}

void MissionPicker::OnLoading() {
    if (GameObject* panel = loading.get()) panel->setActive(true);
}

void MissionPicker::openLevel(int index) {
    click();
    // Checked before the loading panel comes up; it also keeps index within scenes for the code
    // below.
    if (!levelBuilt(index)) {
        Log::debug(std::string(index < setup_.levelCount ? setup_.scenes[index] : "that level") +
                   " is not in this build yet");
        return;
    }
    OnLoading();
    // The stored place is 1-based: button index 2 leaves 3 in chosenLevel.
    if (setup_.via && SceneManager::buildIndexOf(setup_.via) >= 0) {
        if (setup_.chosenLevel) *setup_.chosenLevel = index + 1;
        SceneManager::loadScene(setup_.via);
        return;
    }
    const std::string scene = setup_.scenes[index];
    int number = 0;
    if (gameplayNumber(scene, number) && SceneManager::buildIndexOf(kIntroScene) >= 0) {
        // The mission's intro comes first; it loads "level" + LevelSelect at its end.
        LevelSelectionState::LevelSelect = number;
        SceneManager::loadScene(kIntroScene);
        return;
    }
    SceneManager::loadScene(scene);
}

bool MissionPicker::gameplayNumber(const std::string& scene, int& out) {
    const std::string prefix = "level";
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) return false;
    int n = 0;
    for (size_t i = prefix.size(); i < scene.size(); ++i) {
        // The bound is tested before multiplying, so n never exceeds 100000 * 10 + 9; out is
        // written only on success.
        if (!std::isdigit(static_cast<unsigned char>(scene[i])) || n > 100000) return false;
        n = n * 10 + (scene[i] - '0');
    }
    out = n;
    return true;
}

}  // namespace dig
