/*
 * Moves between neighbouring scenes by their build position and opens or closes the quit dialog,
 * which Yesbtn confirms by quitting.
 */
#include "level/LevelChange.h"

#include "platform/engine/scene.h"
#include "platform/store/settings_store.h"
#include "state/progress_keys.h"

namespace dig {

// The index is only stored, it does not choose the scene: with build position 3 active,
// LoadScene(7) saves 7 and loads position 4. The order of scenes in the build therefore matters
// here.
void LevelChange::LoadScene(int SceneIndex) {
    SettingsStore::setInt(keys::CurrentLevel, SceneIndex);
    SceneManager::loadScene(SceneManager::activeBuildIndex() + 1);
}

void LevelChange::Backbtn(int /*SceneIndex*/) {
    SceneManager::loadScene(SceneManager::activeBuildIndex() - 1);
}

void LevelChange::Exitbtn() {
    if (Confirm) Confirm->setActive(true);
}

void LevelChange::Yesbtn() {
    SceneManager::quit();
}

void LevelChange::Nobtn() {
    if (Confirm) Confirm->setActive(false);
}

// The more-games and rating buttons of these scenes lead nowhere.
void LevelChange::Morebtn() {}
void LevelChange::Ratebtn() {}

void LevelChange::describe(TypeBuilder<LevelChange>& t) {
    t.field("Confirm", &LevelChange::Confirm);
    t.op("LoadScene", &LevelChange::LoadScene);
    t.op("Backbtn", &LevelChange::Backbtn);
    t.op("Exitbtn", &LevelChange::Exitbtn);
    t.op("Yesbtn", &LevelChange::Yesbtn);
    t.op("Nobtn", &LevelChange::Nobtn);
    t.op("Morebtn", &LevelChange::Morebtn);
    t.op("Ratebtn", &LevelChange::Ratebtn);
}

}  // namespace dig
