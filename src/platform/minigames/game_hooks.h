// How the mini-game package reaches the game it is played in: by the names the game registers
// its components, fields and operations under (the same registry that scene files, buttons
// and the ad SDK's notifications use), so the package knows nothing of the game's code.
//
// The hooks the package uses: Coins_manager.coins, .no, .TaptoSpin, .OnWinCoins,
// .NotEnoughCoins; TryManager.Tries, .IntialTries, .OnSpin; MiniGamesAds.ShowInterstitial;
// RewardedVideo.RewardNo and .FreeTurnButton; CustomAnalytics.logLevelStarted. A hook the game
// does not have is skipped (a read gives the fallback).
#pragma once

#include <string>

namespace dig {

class Component;

namespace minigames {

// The first live component registered under `type` in the loaded scenes, shown or hidden.
Component* hook(const std::string& type);
int readInt(const std::string& type, const std::string& field, int fallback = 0);
void writeInt(const std::string& type, const std::string& field, int value);
// Runs an operation without arguments; false when there is none to run.
bool call(const std::string& type, const std::string& operation);
// The game's analytics report: CustomAnalytics.logLevelStarted(level, levelNo).
void report(const std::string& level, const std::string& levelNo);
// The free-turn reset every game of the package shares: the rewarded video used is reloaded
// ("Reload RewardedVideo Reset Game "), the free-turn button locked, "Spin", "GetFreeTurn"
// reported. The tries themselves are the caller's.
void freeTurnUsed();

// A play may start from this many wheel coins on.
inline constexpr int kMinCoins = 100;

}  // namespace minigames
}  // namespace dig
