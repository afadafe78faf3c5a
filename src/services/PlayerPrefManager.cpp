/*
 * Passes three integer balances straight to and from the settings store, keeping no copy, so a
 * write from elsewhere is seen by the next read. SetGameReward() is built on the getters and
 * setters. awake() and onDestroy() maintain the one registered instance.
 */
#include "services/PlayerPrefManager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/store/settings_store.h"
#include "state/progress_keys.h"

namespace dig {

Ref<PlayerPrefManager> PlayerPrefManager::instance;

// A duplicate removes just this component, not its object, so whatever else sits on the object
// stays.
void PlayerPrefManager::awake() {
    if (!instance)
        instance = this;
    else if (instance.get() != this)
        destroy(this);
}

void PlayerPrefManager::onDestroy() {
    if (instance.raw() == this) instance = nullptr;
}

// Replaces the balance with the value as given; like the other two setters it checks no range.
void PlayerPrefManager::SetGameCoins(int value) {
    SettingsStore::setInt(keys::Coins, value);
}
void PlayerPrefManager::SetGameDiamonds(int value) {
    SettingsStore::setInt(keys::Diamonds, value);
}
void PlayerPrefManager::SetGameGems(int value) {
    SettingsStore::setInt(keys::Gems, value);
}
int PlayerPrefManager::GetGameCoins() {
    return SettingsStore::getInt(keys::Coins);
}
int PlayerPrefManager::GetGameDiamonds() {
    return SettingsStore::getInt(keys::Diamonds);
}
int PlayerPrefManager::GetGameGems() {
    return SettingsStore::getInt(keys::Gems);
}

// Each balance is read, increased and written in turn. The addition stops at the int limit instead
// of wrapping: 2147483640 coins plus a prize of 100 gives 2147483647.
void PlayerPrefManager::SetGameReward(int coins, int diamonds, int gems) {
    SetGameCoins(saturatingAdd(GetGameCoins(), coins));
    SetGameDiamonds(saturatingAdd(GetGameDiamonds(), diamonds));
    SetGameGems(saturatingAdd(GetGameGems(), gems));
}

void PlayerPrefManager::describe(TypeBuilder<PlayerPrefManager>& t) {
    t.op("SetGameCoins", &PlayerPrefManager::SetGameCoins)
        .op("SetGameDiamonds", &PlayerPrefManager::SetGameDiamonds)
        .op("SetGameGems", &PlayerPrefManager::SetGameGems)
        .op("GetGameCoins", &PlayerPrefManager::GetGameCoins)
        .op("GetGameDiamonds", &PlayerPrefManager::GetGameDiamonds)
        .op("GetGameGems", &PlayerPrefManager::GetGameGems)
        .op("SetGameReward", &PlayerPrefManager::SetGameReward);
}

}  // namespace dig
