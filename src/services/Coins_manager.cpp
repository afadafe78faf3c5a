/*
 * Keeps three balances in memory, in the settings store and on the wheel display in step. `start`
 * picks the mini-game to show, then loads the balances or seeds a new player's coins. After that,
 * spins and prizes work out a new total with saturating arithmetic and pass it to a setter, which
 * stores it, saves it and hands the old and new values to the display. `compare` turns the two pin
 * tags into calls to the same prize methods.
 */
#include "services/Coins_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/store/settings_store.h"
#include "services/CustomAnalytics.h"
#include "services/FortuneWheelManager.h"
#include "services/MiniGamesAds.h"
#include "services/reward_lookup.h"
#include "state/progress_keys.h"

namespace dig {

Ref<Coins_manager> Coins_manager::instance;
int Coins_manager::MiniGamesIndex = -1;

void Coins_manager::awake() {
    instance = this;
}

void Coins_manager::onDestroy() {
    // Clears the registration only if it is still this object's, so an older manager destroyed
    // after a newer one woke does not unregister the newer one.
    if (instance.raw() == this) instance = nullptr;
}

void Coins_manager::start() {
    const int count = static_cast<int>(Games.size());
    // An index outside the list falls back to a random pick: with 5 games, 4 is used as it stands,
    // while -1 or 5 draws from 0 to 4.
    no = MiniGamesIndex >= 0 && MiniGamesIndex < count ? MiniGamesIndex : Random::range(0, count);
    ActiveGame();
    if (SettingsStore::getInt(keys::FirstTime) == 0) {
        // Diamonds and gems keep what the scene gives a new player.
        SettingsStore::setInt(keys::FirstTime, 1);
        // Added to whatever the scene put in the field, so a scene value of 0 gives 2000.
        coins = saturatingAdd(coins, kFirstVisitCoins);
        SettingsStore::setInt(keys::Coins, coins);
    } else {
        diamonds = SettingsStore::getInt(keys::Diamonds);
        coins = SettingsStore::getInt(keys::Coins);
        Gems = SettingsStore::getInt(keys::Gems);
    }
    if (auto* d = FortuneWheelManager.get()) d->showBalances(coins, diamonds, Gems);
}

void Coins_manager::setCoins(int value) {
    // The old balance is taken before it is overwritten, because the display counts up from it.
    // The save does not depend on a display being wired.
    const int before = coins;
    coins = value;
    SettingsStore::setInt(keys::Coins, coins);
    if (auto* d = FortuneWheelManager.get()) d->countCoins(before, coins);
}

void Coins_manager::setDiamonds(int value) {
    const int before = diamonds;
    diamonds = value;
    SettingsStore::setInt(keys::Diamonds, diamonds);
    if (auto* d = FortuneWheelManager.get()) d->countDiamonds(before, diamonds);
}

void Coins_manager::setGems(int value) {
    const int before = Gems;
    Gems = value;
    SettingsStore::setInt(keys::Gems, Gems);
    if (auto* d = FortuneWheelManager.get()) d->countGems(before, Gems);
}

void Coins_manager::TaptoSpin() {
    int cost = kMatchingWheelCost;
    // Games other than the matching wheel charge the display's own turn cost, or nothing when no
    // display is wired.
    if (no != kMatchingWheelGame) cost = FortuneWheelManager ? FortuneWheelManager->TurnCost : 0;
    setCoins(saturatingSub(coins, cost));
}

void Coins_manager::OnWinCoins() {
    // The upper bound is exclusive, so a win pays 100 to 1499 coins.
    setCoins(saturatingAdd(coins, Random::range(100, 1500)));
}

void Coins_manager::OnWinDiamonds() {
    setDiamonds(saturatingAdd(diamonds, 1));
    Log::debug("here diamonds");
}

void Coins_manager::OnWin10Diamonds() {
    setDiamonds(saturatingAdd(diamonds, 10));
    Log::debug("here 10 diamonds");
}

void Coins_manager::OnWinGems() {
    setGems(saturatingAdd(Gems, 10));
    Log::debug("here gems");
}

// The matching wheel: both pins on the same kind of sector win, a gift is coins or gems.
void Coins_manager::compare() {
    auto* display = FortuneWheelManager.get();
    const int spins = display ? display->SpinCount : 0;
    Log::error("Count " + std::to_string(spins));
    // The count is raised only at the end, so 1 means one spin was finished before this one.
    // Without a display the count reads 0 and no ad is asked for.
    if (spins == 1 && no == kMatchingWheelGame) {
        Log::error("Count " + std::to_string(no));
        if (MiniGamesAds* ads = reward::findInScenes<MiniGamesAds>()) ads->ShowInterstitial();
    }
    if (string1 == string2) {
        if (string1 == "Jewels") {
            OnWinGems();
        } else if (string1 == "Coins") {
            OnWinCoins();
        } else if (string1 == "Gift") {
            if (Random::range(0, 2) == 0)
                OnWinCoins();
            else
                OnWinGems();
        } else {
            // Any other matching tag pays all three prizes: random coins, 10 gems and 1 diamond.
            OnWinCoins();
            OnWinGems();
            OnWinDiamonds();
        }
    } else {
        Log::debug("Better Luck Next Time");
    }
    // Counted whether the pins matched or not, and after the ad check above has read the old
    // value.
    if (display) display->SpinCount += 1;
}

void Coins_manager::ActiveGame() {
    // With an index outside the list, every game keeps its present state instead of all being
    // hidden.
    if (no < 0 || no >= static_cast<int>(Games.size())) return;
    for (size_t i = 0; i < Games.size(); ++i)
        if (GameObject* g = Games[i].get()) g->setActive(static_cast<int>(i) == no);
}

void Coins_manager::NotEnoughCoins() {
    if (GameObject* p = No_Enough_Coins.get()) p->setActive(true);
}

void Coins_manager::describe(TypeBuilder<Coins_manager>& t) {
    t.field("coins", &Coins_manager::coins)
        .field("diamonds", &Coins_manager::diamonds)
        .field("Gems", &Coins_manager::Gems)
        .field("FortuneWheelManager", &Coins_manager::FortuneWheelManager)
        .field("string1", &Coins_manager::string1)
        .field("string2", &Coins_manager::string2)
        .field("Games", &Coins_manager::Games)
        .field("No_Enough_Coins", &Coins_manager::No_Enough_Coins)
        .field("no", &Coins_manager::no);
    t.op("TaptoSpin", &Coins_manager::TaptoSpin)
        .op("OnWinCoins", &Coins_manager::OnWinCoins)
        .op("OnWinDiamonds", &Coins_manager::OnWinDiamonds)
        .op("OnWin10Diamonds", &Coins_manager::OnWin10Diamonds)
        .op("OnWinGems", &Coins_manager::OnWinGems)
        .op("compare", &Coins_manager::compare)
        .op("ActiveGame", &Coins_manager::ActiveGame)
        .op("NotEnoughCoins", &Coins_manager::NotEnoughCoins);
}

}  // namespace dig
