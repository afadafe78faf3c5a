/*
 * Runs a gun picker with two guns for sale, keeping purchases, cash and the chosen gun in the
 * settings store. Each update sets the lock pictures, buy markers and colliders from those stored
 * values, then casts a ray under the pointer and hands a press that hit something to the tap
 * handler. Tapping a gun stores the choice, shows the loading panel and schedules the combat
 * scene; from then on a flag blocks further taps and the back key.
 */
#include "level/GunSelection.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/store/settings_store.h"
#include "platform/ui/sprite_renderer.h"
#include "state/menu_flags.h"
#include "state/progress_keys.h"

namespace dig {

namespace {
void lockPictureOff(const Ref<GameObject>& gun, const Ref<GameObject>& marker) {
    if (GameObject* g = gun.get())
        if (auto* lock = g->getComponent<SpriteRenderer>()) lock->setEnabled(false);
    if (GameObject* m = marker.get()) m->setActive(true);
}

// The pointer ray finds guns by their colliders, so enabling the box is what makes a bought gun
// selectable.
void bought(const Ref<GameObject>& gun, const Ref<GameObject>& marker) {
    if (GameObject* m = marker.get()) m->setActive(false);
    if (GameObject* g = gun.get())
        if (auto* box = g->getComponent<BoxCollider>()) box->setEnabled(true);
}
}  // namespace

void GunSelection::start() {
    // A level can be left while its time scale is 0, so it is set back here.
    Time::setTimeScale(1);
    loading_ = false;
    if (auto* own = gameObject().getComponent<AudioSource>()) audioSource = own;
}

void GunSelection::goBack() {
    const int here = SceneManager::activeBuildIndex();
    // Index 0 has no scene before it and a negative index is outside the scene list; both stay
    // put.
    if (here > 0) SceneManager::loadScene(here - 1);
}

void GunSelection::update() {
    // A phone's back key arrives as Escape: it goes where the back button goes.
    if (Input::getKeyUp(KeyCode::Escape) && !loading_) goBack();
    const int cash = SettingsStore::getInt(keys::CashPref);
    if (cash >= 100) lockPictureOff(gun4, gun4Buy);
    if (cash >= 300) lockPictureOff(gun5, gun5Buy);
    // Must follow the cash checks: with 100 cash and gun 4 owned, the check above shows the buy
    // marker and this hides it again in the same frame.
    if (SettingsStore::getInt(keys::Gun4) == 1) bought(gun4, gun4Buy);
    if (SettingsStore::getInt(keys::Gun5) == 1) bought(gun5, gun5Buy);

    RaycastHit hit;
    const bool onSomething =
        UIcamera && Physics::raycast(*UIcamera.get(), Input::mousePosition(), hit);
    if (!Input::getMouseButtonDown(0)) return;
    // The click sounds for a press anywhere, hit or not.
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(bsound);
    if (onSomething) Tap(hit.gameObject());
}

void GunSelection::Tap(GameObject* hit) {
    if (!hit || loading_) return;
    if (hit == backBtn.get()) {
        goBack();
        return;
    }
    const std::string& name = hit->name;
    if (name.size() == 4 && name.rfind("Gun", 0) == 0 && name[3] >= '1' && name[3] <= '5') {
        // Stored from zero: Gun1 gives 0, Gun5 gives 4.
        SettingsStore::setInt(keys::TankSelected, name[3] - '1');
        if (GameObject* panel = loadingScreen.get()) panel->setActive(true);
        loading_ = true;
        invoke("LoadCombatLevel", loadingTime);
    } else if (name == "buyGun4") {
        // The next update reads this key and swaps the buy marker for a selectable gun.
        SettingsStore::setInt(keys::Gun4, 1);
        SettingsStore::setInt(keys::CashPref, SettingsStore::getInt(keys::CashPref) - 100);
    } else if (name == "buyGun5") {
        SettingsStore::setInt(keys::Gun5, 1);
        SettingsStore::setInt(keys::CashPref, SettingsStore::getInt(keys::CashPref) - 300);
    }
}

void GunSelection::LoadCombatLevel() {
    int level = MissionFifthSelectionState::CombatLevel;
    // A level outside 1 to 4 falls back to the first, so 0 or 7 loads Enemies1.
    if (level < 1 || level > 4) level = 1;
    const std::string scene = "Enemies" + std::to_string(level);
    if (SceneManager::buildIndexOf(scene) < 0) {
        Log::error(scene + " is not in this build");
        return;
    }
    SceneManager::loadScene(scene);
}

void GunSelection::describe(TypeBuilder<GunSelection>& t) {
    t.field("backBtn", &GunSelection::backBtn)
        .field("gun4", &GunSelection::gun4)
        .field("gun5", &GunSelection::gun5)
        .field("gun4Buy", &GunSelection::gun4Buy)
        .field("gun5Buy", &GunSelection::gun5Buy)
        .field("UIcamera", &GunSelection::UIcamera)
        .field("audioSource", &GunSelection::audioSource)
        .field("loadingScreen", &GunSelection::loadingScreen)
        .field("bsound", &GunSelection::bsound)
        .field("loadingTime", &GunSelection::loadingTime);
    // Registered under the same name that the tap handler passes to invoke.
    t.op("LoadCombatLevel", &GunSelection::LoadCombatLevel);
}

}  // namespace dig
