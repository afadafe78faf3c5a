// The browsing and buying the vehicle shop (`PlayerSelection`) and the tank shop
// (`TankSelection`) share: one machine shown at a time, held at both ends; the first machine
// free, the others priced in coins ("CashPref") and owned through the keys "Tank1Buy" ...
// "Tank3Buy", the same keys in both shops.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace dig {

class AudioClip;
class AudioSource;
class GameObject;
class Text;

namespace shop {

// A machine with a price: its place in the shop, its ownership key, its price and the text
// the price label shows.
struct Offer {
    int index;
    const char* key;
    int price;
    const char* text;
};
// None for the free first machine and past the last priced one.
const Offer* offerFor(int index);

// The price label of an offer; a shop may word a price its own way.
using PriceText = const char* (*)(const Offer&);

// What the shop offers for one machine with this balance and the ownership saved now.
struct Showing {
    bool known = false;  // false past the offers or for an ownership other than 0 and 1: the
                         // buttons and the price label keep what they show
    bool buyReacts = false;
    bool selectReacts = false;
    std::string price;  // "Free", the price, "Bought"
    std::string need;   // "NEED 1300 MORE COINS" while the coins fall short, else empty
};
Showing showingFor(int index, int cash, PriceText priceText = nullptr);

// The parts of a shop screen, each of which may be missing, and its settings.
struct Screen {
    const Ref<GameObject>& leftBtn;
    const Ref<GameObject>& rightBtn;
    const Ref<GameObject>& buyBtn;
    const Ref<GameObject>& selectBtn;
    const Ref<Text>& buyText;
    const Ref<Text>& shortfall;
    const std::vector<Ref<GameObject>>& shown;  // one display object per machine
    const std::vector<Ref<GameObject>>& infos;  // one panel per machine
    const Ref<GameObject>& turntable;
    float turnSpeed;  // degrees per second of the turntable
    int last;         // index of the last machine
};

// One frame of a shop: the choice held within 0 ... last (a press past an end is undone),
// LEFT hidden on the first machine and RIGHT on the last, the offer for the balance, the
// chosen machine and its panel shown and the others hidden, the turntable turned.
void show(int& choice, const Screen& screen, int cash, PriceText priceText = nullptr);

// LEFT / RIGHT: one machine on ("pushed" in the log); any other word changes nothing.
void browse(int& choice, const std::string& direction);

// BUY: the machine's key 1 and its price off the coins. A machine already owned, one the
// coins do not cover or one the shop does not sell is not bought; false then.
bool buy(int choice);

// The shop's click sound, where the shop has a source.
void click(const Ref<AudioSource>& source, const AudioClip& sound);

}  // namespace shop
}  // namespace dig
