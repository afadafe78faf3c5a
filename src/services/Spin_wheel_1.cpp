/*
 * Turns the sector a wheel's pointer touches into a payout. Trigger callbacks only collect sectors
 * in the probe; a later fixed update picks one and hands its tag to Award, which calls the purse's
 * win methods, raises the spin count and may ask for an interstitial. Award is also a named
 * operation, so it can run without a touch.
 */
#include "services/Spin_wheel_1.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "services/Coins_manager.h"
#include "services/FortuneWheelManager.h"
#include "services/MiniGamesAds.h"
#include "services/reward_lookup.h"

namespace dig {

void Spin_wheel_1::onTriggerEnter(Collider& other) {
    probe_.touched(other);
}

// The sectors met in the last step are all in by now: the one under the pointer pays.
void Spin_wheel_1::fixedUpdate() {
    if (!probe_.any()) return;
    // take empties the probe, so a touch pays once; when it returns null, no spin is counted
    // either.
    if (GameObject* sector = probe_.take(gameObject())) Award(sector->tag);
}

void Spin_wheel_1::Award(std::string tag) {
    Coins_manager* purse = Coins_manager::instance.get();
    FortuneWheelManager* display = purse ? purse->FortuneWheelManager.get() : nullptr;
    int alone = 0;  // a wheel without the scene's display counts for itself
    // A reference, so the increment below reaches the display's SpinCount and the next spin
    // carries on from it.
    int& spins = display ? display->SpinCount : alone;
    Log::debug("Spin Count  " + std::to_string(spins));
    Log::debug(tag);
    if (purse) {
        // The three flags are tested independently: with two set, the same tag is looked up in
        // both tables and can pay twice.
        if (random_spinwheel) {
            if (tag == "Coins") {
                Log::debug("You Won Coins");
                purse->OnWinCoins();
            } else {
                Log::debug("Better Luck Next Time");
            }
        }
        if (diamonds_Spin_wheel) {
            if (tag == "10") {
                Log::debug("You Won");
                purse->OnWin10Diamonds();
            } else if (tag == "Diamonds") {
                Log::debug("You Won");
                purse->OnWinDiamonds();
            } else if (tag == "Jewels") {
                Log::debug("You Won");
                purse->OnWinGems();
            } else if (tag == "Coins") {
                Log::debug("You Won coins");
                purse->OnWinCoins();
            } else {
                Log::debug("Better Luck Next Time");
            }
        }
        if (WheelStar) {
            if (tag == "Empty") {
                Log::debug("Better Luck Next Time");
            } else if (tag == "Coins") {
                Log::debug("You Won coins");
                purse->OnWinCoins();
            } else {
                // Tags other than "Empty" and "Coins" end here, so "10" calls all three win
                // methods on this wheel.
                Log::debug("You Won coins");
                purse->OnWinCoins();
                purse->OnWin10Diamonds();
                purse->OnWinGems();
            }
        }
    }
    spins += 1;
    // The count is already raised: game 2 asks for an ad at spins 3, 6, 9, games 5 and 7 at 1, 3,
    // 5. Without a purse, -1 matches none of them.
    const int game = purse ? purse->no : -1;
    bool ad = false;
    if (game == 2) ad = spins % 3 == 0;
    if (game == 5 || game == 7) ad = spins % 2 == 1;
    if (!ad) return;
    if (game == 2 || game == 7) Log::error("Count " + std::to_string(game));
    if (MiniGamesAds* ads = reward::findInScenes<MiniGamesAds>()) ads->ShowInterstitial();
}

void Spin_wheel_1::describe(TypeBuilder<Spin_wheel_1>& t) {
    t.field("diamonds_Spin_wheel", &Spin_wheel_1::diamonds_Spin_wheel)
        .field("random_spinwheel", &Spin_wheel_1::random_spinwheel)
        .field("WheelStar", &Spin_wheel_1::WheelStar);
    t.op("Award", &Spin_wheel_1::Award);
}

}  // namespace dig
