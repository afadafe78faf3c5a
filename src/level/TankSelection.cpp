/*
 * Runs the tank shop as a thin layer over the shared shop functions. `TankSelectCount` is what
 * they all work on: the button handlers play a click and hand it on to be browsed or bought, and
 * update() passes it with the saved cash to shop::show() every frame. The handlers therefore do no
 * drawing of their own.
 */
#include "level/TankSelection.h"

#include "level/shop_browser.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"

namespace dig {

namespace {
// The vehicle shop's prices and keys; only the second tank's price text differs.
const char* priceText(const shop::Offer& o) {
    // Indexes count from 0, so 1 is the second tank. Only the text is replaced here; buying goes
    // by the index.
    return o.index == 1 ? "PRICE: 1000" : o.text;
}
}  // namespace

void TankSelection::start() {
    // Each start of the shop begins at the first tank, whatever was chosen before.
    TankSelectCount = 0;
    // The time scale is global, so one left by a paused level would otherwise still hold here.
    Time::setTimeScale(1);
    // A source on this object takes the place of the one set in the field.
    if (auto* own = gameObject().getComponent<AudioSource>()) audioSource = own;
}

void TankSelection::update() {
    // The braces fill the parts by position, so their order has to match the members they go to.
    shop::show(TankSelectCount,
               {leftBtn, rightBtn, BuyBtn, SelectBtn, buyText, shortfall, Guns, infos, turntable,
                turnSpeed, maxSelectCount},
               SettingsStore::getInt(keys::CashPref), priceText);
}

void TankSelection::playClick() {
    shop::click(audioSource, buttonSound);
}

void TankSelection::SelectionBtn(const std::string& direction) {
    playClick();
    shop::browse(TankSelectCount, direction);
}

void TankSelection::BuyButton() {
    playClick();
    shop::buy(TankSelectCount);
}

// The click sounds even when no object is given.
void TankSelection::ActivateObject(GameObject* obj) {
    playClick();
    if (obj) obj->setActive(true);
}

void TankSelection::DeactivateObject(GameObject* obj) {
    playClick();
    if (obj) obj->setActive(false);
}

void TankSelection::ChangeScene(int levelno) {
    playClick();
    SceneManager::loadScene(levelno);
}

// Goes by name, where ChangeScene() takes a number.
void TankSelection::OpenScene(const std::string& scene) {
    playClick();
    SceneManager::loadScene(scene);
}

void TankSelection::describe(TypeBuilder<TankSelection>& t) {
    t.field("maxSelectCount", &TankSelection::maxSelectCount)
        .field("leftBtn", &TankSelection::leftBtn)
        .field("rightBtn", &TankSelection::rightBtn)
        .field("audioSource", &TankSelection::audioSource)
        .field("buttonSound", &TankSelection::buttonSound)
        .field("Guns", &TankSelection::Guns)
        .field("BuyBtn", &TankSelection::BuyBtn)
        .field("SelectBtn", &TankSelection::SelectBtn)
        .field("buyText", &TankSelection::buyText)
        .field("coins", &TankSelection::coins)
        .field("shortfall", &TankSelection::shortfall)
        .field("infos", &TankSelection::infos)
        .field("turntable", &TankSelection::turntable)
        .field("turnSpeed", &TankSelection::turnSpeed);
    t.op("SelectionBtn", &TankSelection::SelectionBtn)
        .op("BuyButton", &TankSelection::BuyButton)
        .op("ActivateObject", &TankSelection::ActivateObject)
        .op("DeactivateObject", &TankSelection::DeactivateObject)
        .op("ChangeScene", &TankSelection::ChangeScene)
        .op("OpenScene", &TankSelection::OpenScene);
}

}  // namespace dig
