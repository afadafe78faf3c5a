#include "level/PlayerSelection.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"

namespace dig {

namespace {

const PlayerSelection::Offer kOffers[] = {
    {1, keys::Tank2Buy, 1000, "1000"},
    {2, keys::Tank3Buy, 1500, "PRICE: 1500"},
};

void setReacts(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get())
        if (auto* b = o->getComponent<Button>()) b->interactable = on;
}

void setText(const Ref<Text>& label, const std::string& s) {
    if (Text* t = label.get()) t->text = s;
}

}  // namespace

const PlayerSelection::Offer* PlayerSelection::offerFor(int index) {
    for (const Offer& o : kOffers)
        if (o.index == index) return &o;
    return nullptr;
}

void PlayerSelection::start() {
    SelectCount = 0;
    Time::setTimeScale(1);
    if (auto* own = gameObject().getComponent<AudioSource>()) audioSource = own;
}

void PlayerSelection::update() {
    const int cash = SettingsStore::getInt(keys::CashPref);
    setText(coins, std::to_string(cash));

    if (SelectCount < 0)
        SelectCount = 0;
    else if (SelectCount > maxSelectCount)
        SelectCount = maxSelectCount;

    if (GameObject* l = leftBtn.get()) l->setActive(SelectCount != 0);
    if (GameObject* r = rightBtn.get()) r->setActive(SelectCount != maxSelectCount);

    std::string need;
    if (SelectCount == 0) {
        setReacts(BuyBtn, false);
        setReacts(SelectBtn, true);
        setText(buyText, "Free");
    } else if (const Offer* offer = offerFor(SelectCount)) {
        const int owned = SettingsStore::getInt(offer->key);
        if (owned == 0 && cash >= offer->price) {
            setReacts(BuyBtn, true);
            setReacts(SelectBtn, false);
            setText(buyText, offer->text);
        } else if (owned == 0) {
            setReacts(BuyBtn, false);
            setReacts(SelectBtn, false);
            setText(buyText, offer->text);
            need = "NEED " + std::to_string(offer->price - cash) + " MORE COINS";
        } else if (owned == 1) {
            setReacts(BuyBtn, false);
            setReacts(SelectBtn, true);
            setText(buyText, "Bought");
        }
    }
    setText(shortfall, need);

    for (size_t i = 0; i < Players.size(); ++i)
        if (GameObject* p = Players[i].get()) p->setActive(static_cast<int>(i) == SelectCount);
    for (size_t i = 0; i < infos.size(); ++i)
        if (GameObject* p = infos[i].get()) p->setActive(static_cast<int>(i) == SelectCount);

    if (GameObject* table = turntable.get())
        table->transform().rotate(Vec3{0, turnSpeed * Time::deltaTime(), 0});
}

void PlayerSelection::playClick() {
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(buttonSound);
}

void PlayerSelection::SelectionBtn(const std::string& direction) {
    playClick();
    if (direction == "left") {
        Log::debug("pushed");
        --SelectCount;
    } else if (direction == "right") {
        ++SelectCount;
        Log::debug("pushed");
    }
}

// The balance is not checked here: the buy button reacts only while it covers the price.
void PlayerSelection::BuyButton() {
    playClick();
    if (SelectCount == 0) {
        SettingsStore::setInt(keys::Tank1Buy, 1);
    } else if (const Offer* offer = offerFor(SelectCount)) {
        SettingsStore::setInt(offer->key, 1);
        SettingsStore::setInt(keys::CashPref, SettingsStore::getInt(keys::CashPref) - offer->price);
    }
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
