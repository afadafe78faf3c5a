#include "level/TankSelection.h"

#include "level/PlayerSelection.h"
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
void setReacts(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get())
        if (auto* b = o->getComponent<Button>()) b->interactable = on;
}

void setText(const Ref<Text>& label, const std::string& s) {
    if (Text* t = label.get()) t->text = s;
}

// The vehicle shop's prices and keys; only the second tank's price text differs.
const char* priceText(const PlayerSelection::Offer& o) {
    return o.index == 1 ? "PRICE: 1000" : o.text;
}
}  // namespace

void TankSelection::start() {
    TankSelectCount = 0;
    Time::setTimeScale(1);
    if (auto* own = gameObject().getComponent<AudioSource>()) audioSource = own;
}

void TankSelection::update() {
    const int cash = SettingsStore::getInt(keys::CashPref);
    if (TankSelectCount < 0)
        TankSelectCount = 0;
    else if (TankSelectCount > maxSelectCount)
        TankSelectCount = maxSelectCount;

    if (GameObject* l = leftBtn.get()) l->setActive(TankSelectCount != 0);
    if (GameObject* r = rightBtn.get()) r->setActive(TankSelectCount != maxSelectCount);

    std::string need;
    if (TankSelectCount == 0) {
        setReacts(BuyBtn, false);
        setReacts(SelectBtn, true);
        setText(buyText, "Free");
    } else if (const PlayerSelection::Offer* offer = PlayerSelection::offerFor(TankSelectCount)) {
        const int owned = SettingsStore::getInt(offer->key);
        if (owned == 0 && cash >= offer->price) {
            setReacts(BuyBtn, true);
            setReacts(SelectBtn, false);
            setText(buyText, priceText(*offer));
        } else if (owned == 0) {
            setReacts(BuyBtn, false);
            setReacts(SelectBtn, false);
            setText(buyText, priceText(*offer));
            need = "NEED " + std::to_string(offer->price - cash) + " MORE COINS";
        } else if (owned == 1) {
            setReacts(BuyBtn, false);
            setReacts(SelectBtn, true);
            setText(buyText, "Bought");
        }
    }
    setText(shortfall, need);

    for (size_t i = 0; i < Guns.size(); ++i)
        if (GameObject* p = Guns[i].get()) p->setActive(static_cast<int>(i) == TankSelectCount);
    for (size_t i = 0; i < infos.size(); ++i)
        if (GameObject* p = infos[i].get()) p->setActive(static_cast<int>(i) == TankSelectCount);
    if (GameObject* table = turntable.get())
        table->transform().rotate(Vec3{0, turnSpeed * Time::deltaTime(), 0});
}

void TankSelection::playClick() {
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(buttonSound);
}

void TankSelection::SelectionBtn(const std::string& direction) {
    playClick();
    if (direction == "left") {
        Log::debug("pushed");
        --TankSelectCount;
    } else if (direction == "right") {
        ++TankSelectCount;
        Log::debug("pushed");
    }
}

void TankSelection::BuyButton() {
    playClick();
    if (TankSelectCount == 0) {
        SettingsStore::setInt(keys::Tank1Buy, 1);
    } else if (const PlayerSelection::Offer* offer = PlayerSelection::offerFor(TankSelectCount)) {
        SettingsStore::setInt(offer->key, 1);
        SettingsStore::setInt(keys::CashPref, SettingsStore::getInt(keys::CashPref) - offer->price);
    }
}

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
