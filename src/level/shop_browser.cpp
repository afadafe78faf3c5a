/*
 * Turns the saved coins and ownership keys into what a shop screen shows, and carries out a
 * purchase. browse only moves the caller's choice, possibly past an end; the next show clamps it
 * before using it, then paints what showingFor reports. buy reads the store again for itself, so
 * it does not rely on the button state show left behind. The choice belongs to the caller and the
 * progress to the settings store.
 */
#include "level/shop_browser.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"

namespace dig::shop {

namespace {

// Index 0 is left out because showingFor and buy handle the free machine before any lookup.
const Offer kOffers[] = {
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

void showOnly(const std::vector<Ref<GameObject>>& objects, int choice) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* o = objects[i].get()) o->setActive(static_cast<int>(i) == choice);
}

}  // namespace

const Offer* offerFor(int index) {
    for (const Offer& o : kOffers)
        if (o.index == index) return &o;
    return nullptr;
}

Showing showingFor(int index, int cash, PriceText priceText) {
    Showing s;
    if (index == 0) {
        s.known = true;
        s.selectReacts = true;
        s.price = "Free";
        return s;
    }
    const Offer* offer = offerFor(index);
    if (!offer) return s;
    const int owned = SettingsStore::getInt(offer->key);
    if (owned == 1) {
        s.known = true;
        s.selectReacts = true;
        s.price = "Bought";
    } else if (owned == 0) {
        s.known = true;
        // With 1200 coins, machine 1 at 1000 can be bought, while machine 2 at 1500 gives "NEED
        // 300 MORE COINS".
        s.buyReacts = cash >= offer->price;
        s.price = priceText ? priceText(*offer) : offer->text;
        if (!s.buyReacts) s.need = "NEED " + std::to_string(offer->price - cash) + " MORE COINS";
    }
    return s;
}

void show(int& choice, const Screen& screen, int cash, PriceText priceText) {
    // A LEFT on the first machine arrives as -1 and becomes 0 here, before the arrows and lists
    // use the choice.
    if (choice < 0)
        choice = 0;
    else if (choice > screen.last)
        choice = screen.last;

    if (GameObject* l = screen.leftBtn.get()) l->setActive(choice != 0);
    if (GameObject* r = screen.rightBtn.get()) r->setActive(choice != screen.last);

    const Showing s = showingFor(choice, cash, priceText);
    if (s.known) {
        setReacts(screen.buyBtn, s.buyReacts);
        setReacts(screen.selectBtn, s.selectReacts);
        setText(screen.buyText, s.price);
    }
    // Written even when the offer is unknown: need is then empty, which clears the previous
    // machine's message.
    setText(screen.shortfall, s.need);

    showOnly(screen.shown, choice);
    showOnly(screen.infos, choice);
    // Scaled by the frame time, so 30 degrees per second over a 0.02 s frame turns 0.6 degrees.
    if (GameObject* table = screen.turntable.get())
        table->transform().rotate(Vec3{0, screen.turnSpeed * Time::deltaTime(), 0});
}

void browse(int& choice, const std::string& direction) {
    if (direction == "left") {
        Log::debug("pushed");
        --choice;
    } else if (direction == "right") {
        ++choice;
        Log::debug("pushed");
    }
}

bool buy(int choice) {
    if (choice == 0) {
        SettingsStore::setInt(keys::Tank1Buy, 1);
        return true;
    }
    const Offer* offer = offerFor(choice);
    // Any stored value but 0 refuses the sale, not just 1. The checks precede both writes, so a
    // refusal leaves the store unchanged.
    if (!offer || SettingsStore::getInt(offer->key) != 0) return false;
    const int cash = SettingsStore::getInt(keys::CashPref);
    if (cash < offer->price) return false;
    SettingsStore::setInt(offer->key, 1);
    SettingsStore::setInt(keys::CashPref, cash - offer->price);
    return true;
}

void click(const Ref<AudioSource>& source, const AudioClip& sound) {
    if (AudioSource* s = source.get()) s->PlayOneShot(sound);
}

}  // namespace dig::shop
