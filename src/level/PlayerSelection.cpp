/*
 * Connects the vehicle shop's scene objects and buttons to the `shop` functions, which are given
 * the work of browsing, buying and display. `SelectCount` is the state they share: `start` puts it
 * back to the first machine, the button methods hand it to `shop::browse` and `shop::buy`, and
 * `update` hands it to `shop::show` each frame with the current balance. Button methods therefore
 * don't refresh the screen themselves.
 */
#include "level/PlayerSelection.h"

#include <string>

#include "level/shop_browser.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"

namespace dig {

void PlayerSelection::start() {
    SelectCount = 0;
    // The time scale is global, so one left at another value by an earlier scene would otherwise
    // carry on in the shop.
    Time::setTimeScale(1);
    if (auto* own = gameObject().getComponent<AudioSource>()) audioSource = own;
}

void PlayerSelection::update() {
    // Read afresh each frame, so a changed balance reaches both the coin text and `shop::show` in
    // the next update.
    const int cash = SettingsStore::getInt(keys::CashPref);
    if (Text* t = coins.get()) t->text = std::to_string(cash);
    // The braced list is matched by position, so its order must follow the parameter type's
    // members. `maxSelectCount` is passed here only, not to `browse`.
    shop::show(SelectCount,
               {leftBtn, rightBtn, BuyBtn, SelectBtn, buyText, shortfall, Players, infos, turntable,
                turnSpeed, maxSelectCount},
               cash);
}

// Each button method calls this first, so the click is requested even when the action after it has
// nothing to do, as with a null object.
void PlayerSelection::playClick() {
    shop::click(audioSource, buttonSound);
}

void PlayerSelection::SelectionBtn(const std::string& direction) {
    playClick();
    shop::browse(SelectCount, direction);
}

void PlayerSelection::BuyButton() {
    playClick();
    shop::buy(SelectCount);
}

void PlayerSelection::ActivateObject(GameObject* obj) {
    playClick();
    if (obj) obj->setActive(true);
}

void PlayerSelection::DeactivateObject(GameObject* obj) {
    playClick();
    if (obj) obj->setActive(false);
}

void PlayerSelection::ChangeScene(int levelno) {
    playClick();
    SceneManager::loadScene(levelno);
}

void PlayerSelection::describe(TypeBuilder<PlayerSelection>& t) {
    t.field("maxSelectCount", &PlayerSelection::maxSelectCount)
        .field("leftBtn", &PlayerSelection::leftBtn)
        .field("rightBtn", &PlayerSelection::rightBtn)
        .field("audioSource", &PlayerSelection::audioSource)
        .field("buttonSound", &PlayerSelection::buttonSound)
        .field("Players", &PlayerSelection::Players)
        .field("BuyBtn", &PlayerSelection::BuyBtn)
        .field("SelectBtn", &PlayerSelection::SelectBtn)
        .field("buyText", &PlayerSelection::buyText)
        .field("coins", &PlayerSelection::coins)
        .field("shortfall", &PlayerSelection::shortfall)
        .field("infos", &PlayerSelection::infos)
        .field("turntable", &PlayerSelection::turntable)
        .field("turnSpeed", &PlayerSelection::turnSpeed);
    t.op("SelectionBtn", &PlayerSelection::SelectionBtn)
        .op("BuyButton", &PlayerSelection::BuyButton)
        .op("ActivateObject", &PlayerSelection::ActivateObject)
        .op("DeactivateObject", &PlayerSelection::DeactivateObject)
        .op("ChangeScene", &PlayerSelection::ChangeScene);
}

}  // namespace dig
