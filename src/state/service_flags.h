// The shared flags of the services (ads and analytics facades, the ad triggers and the
// reward screens' open flags that a watched video reads). Names and defaults:
// state_module.cpp.
#pragma once

namespace dig {

struct CustomAnalyticsState {
    inline static int ConsentValue;  // cached "ConsentValue"; -1 until first read
};

// Set the first time a return-to-menu trigger is shown; from then on it shows an interstitial.
struct BackToMainMenuAdState {
    inline static bool isBack;
};

// The rewarded-video placement (1 or 0) last shown or last asked to load; the reward screens
// reload the video they used from it.
struct RewardedVideoState {
    inline static int RewardNo;
};

// The reward screens' open flags: a rewarded video watched to the end unlocks the exchange
// button while the exchange screen is open and the free-turn button while that one is.
struct ExchangeCoinsState {
    inline static bool IsExchangeCoins;
};
struct GetFreeTurnState {
    inline static bool IsGetFreeTurn;
};

}  // namespace dig
