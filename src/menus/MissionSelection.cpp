/*
 * Turns a mission button's name into the shared MissionSelect and loads the level selection, which
 * reads it. On entry, awake must run before start: it brings the stored mission count into range
 * and copies it to levelOpen, from which start unlocks the buttons. The confirmation path raises
 * the stored count to the maximum and loads the screen again instead of changing the buttons in
 * place.
 */
#include "menus/MissionSelection.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "menus/menu_screens.h"
#include "platform/anim/movie_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"
#include "state/progress_keys.h"

namespace dig {

namespace {
void show(const Ref<GameObject>& obj, bool shown) {
    if (obj) obj->setActive(shown);
}
}  // namespace

void MissionSelection::awake() {
    // A level's MENU may leave the game-time factor at 0 (pause, result dialogs); this screen's
    // loading waits in game time.
    Time::setTimeScale(1);
    Log::debug("Levlssss" + std::to_string(SettingsStore::getInt(keys::MissionOpen)));
    if (SettingsStore::getInt(keys::MissionOpen) <= 0) SettingsStore::setInt(keys::MissionOpen, 1);
    // A stored 5 or more becomes 4, so levelOpen ends up between 1 and 4.
    if (SettingsStore::getInt(keys::MissionOpen) >= kMissionCount + 1)
        SettingsStore::setInt(keys::MissionOpen, kMissionCount);
    levelOpen = SettingsStore::getInt(keys::MissionOpen);
}

void MissionSelection::start() {
    menu::unlockFirst(levelsContent, levelOpen);
}

void MissionSelection::update() {
    if (Input::getKeyUp(KeyCode::Escape)) {
        click();
        // Relies on scene order: from build position 2 this loads position 1, the main menu.
        SceneManager::loadScene(SceneManager::activeBuildIndex() - 1);
    }
}

void MissionSelection::click() {
    menu::playClick(*this, buttonSound);
}

bool MissionSelection::missionNumber(const std::string& levelName, int& out) {
    // At least one character must follow the first seven, which are skipped without being
    // compared; this also makes rest[0] valid.
    if (levelName.size() <= 7) return false;
    const std::string rest = levelName.substr(7);
    // strtol would accept a leading blank or sign, so "Mission 3" and "Mission-3" are turned away
    // here.
    if (!std::isdigit(static_cast<unsigned char>(rest[0]))) return false;
    char* end = nullptr;
    const long v = std::strtol(rest.c_str(), &end, 10);
    // The end test rejects "Mission3a"; the limit keeps the cast to int in range and also catches
    // the huge value strtol returns on overflow.
    if (*end != '\0' || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

void MissionSelection::ChangeScene(std::string levelName) {
    click();
    int number = 0;
    if (!missionNumber(levelName, number)) {
        Log::error("MissionSelection: \"" + levelName + "\" names no mission");
        return;
    }
    // Set before the load, since the picker switch reads it in its awake. A name that fails to
    // parse leaves the earlier choice as it was.
    MissionSelect = number;
    Log::debug("Mission" + std::to_string(number));
    SceneManager::loadScene("LevelSelection");
}

void MissionSelection::confirm() {
    show(confirmation, true);
}

void MissionSelection::No() {
    show(confirmation, false);
}

void MissionSelection::unlockAllModes() {
    show(confirmation, false);
    // levelOpen is not touched here: the freshly loaded screen reads the new key in awake and
    // unlocks the buttons in start.
    SettingsStore::setInt(keys::MissionOpen, kMissionCount);
    SceneManager::loadScene("MissionSelection");
}

void MissionSelection::OnBtnBack() {
    click();
    SceneManager::loadScene(SceneManager::activeBuildIndex() - 1);
}

// Only swaps the visible panels; it starts no load and no wait.
void MissionSelection::OnLoading() {
    show(loading, true);
    show(bg, false);
    show(scroll, false);
    show(btns, false);
}

// Does not set MissionSelect, so the level selection shows the mission chosen earlier. The wait
// needs a game-time factor above 0 to end.
Routine MissionSelection::Loading(float timeDelay) {
    MoviePlayer::playFullScreen("loading.mp4", Color{0, 0, 0, 1}, MovieControlMode::CancelOnInput);
    co_await waitSeconds(timeDelay);
    SceneManager::loadScene("LevelSelection");
}

void MissionSelection::describe(TypeBuilder<MissionSelection>& t) {
    t.field("buttonSound", &MissionSelection::buttonSound)
        .field("confirmation", &MissionSelection::confirmation)
        .field("loading", &MissionSelection::loading)
        .field("bg", &MissionSelection::bg)
        .field("scroll", &MissionSelection::scroll)
        .field("btns", &MissionSelection::btns)
        .field("levelsContent", &MissionSelection::levelsContent)
        .field("levelOpen", &MissionSelection::levelOpen);
    t.op("ChangeScene", &MissionSelection::ChangeScene)
        .op("confirm", &MissionSelection::confirm)
        .op("No", &MissionSelection::No)
        .op("unlockAllModes", &MissionSelection::unlockAllModes)
        .op("OnBtnBack", &MissionSelection::OnBtnBack)
        .op("OnLoading", &MissionSelection::OnLoading)
        .op("Loading", &MissionSelection::Loading);
}

}  // namespace dig
