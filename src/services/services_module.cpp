/*
 * Makes the service components known to the engine's registry by name and declares the shared
 * flags that live in their classes. registerServicesModule is the entry point: it registers the ad
 * and messaging components, their instance flags and the analytics operations, then calls
 * registerRewardScene for the reward components. It has to run only once, since declaring a shared
 * flag a second time throws std::logic_error.
 */
#include "platform/engine/reflection.h"
#include "services/Ads.h"
#include "services/BackToMainMenuAd.h"
#include "services/Coins_manager.h"
#include "services/CustomAnalytics.h"
#include "services/ExchangeCoins.h"
#include "services/FortuneWheelManager.h"
#include "services/GetFreeTurn.h"
#include "services/GiveReward.h"
#include "services/Handling.h"
#include "services/LoadingAd.h"
#include "services/MessagingInitial.h"
#include "services/MiniGamesAds.h"
#include "services/MoreAppsAdIcon.h"
#include "services/PanelAds.h"
#include "services/PlayerPrefManager.h"
#include "services/PrioritiesWheel.h"
#include "services/PrivacyPolicyAd.h"
#include "services/QuenzarAds.h"
#include "services/QuenzarIconAd.h"
#include "services/QuenzarNativeAd.h"
#include "services/RewardedVideo.h"
#include "services/SelectionSceneAds.h"
#include "services/ShowSmartBanner.h"
#include "services/Spin_wheel_1.h"
#include "services/TryManager.h"
#include "services/module.h"
#include "services/spinloader.h"
#include "state/shared_flags.h"

namespace dig {

// The reward scene: its purse, display, tries, panels and loader. Their run-long flags and the
// registered purse are cleared with the other shared flags.
static void registerRewardScene() {
    // The name is a plain string that the compiler does not compare with the class, so renaming a
    // class leaves its registered name as it was.
    Registry::registerComponent<Coins_manager>("Coins_manager");
    Registry::registerComponent<FortuneWheelManager>("FortuneWheelManager");
    Registry::registerComponent<TryManager>("TryManager");
    Registry::registerComponent<ExchangeCoins>("ExchangeCoins");
    Registry::registerComponent<GetFreeTurn>("GetFreeTurn");
    Registry::registerComponent<GiveReward>("GiveReward");
    Registry::registerComponent<Handling>("Handling");
    Registry::registerComponent<spinloader>("spinloader");
    Registry::registerComponent<MiniGamesAds>("MiniGamesAds");
    Registry::registerComponent<PlayerPrefManager>("PlayerPrefManager");
    Registry::registerComponent<Spin_wheel_1>("Spin_wheel_1");
    Registry::registerComponent<PrioritiesWheel>("PrioritiesWheel");
    // add writes the default at once, so this must run before a purse is stored in `instance`, or
    // the pointer would be lost. MiniGamesIndex starts at -1, and a reset puts both defaults back.
    SharedFlags("Coins_manager")
        .add("instance", &Coins_manager::instance, nullptr)
        .add("MiniGamesIndex", &Coins_manager::MiniGamesIndex, -1);
    // The owner is part of the flag's full name, here "PlayerPrefManager.instance", so several
    // classes can each declare an `instance` without a clash.
    SharedFlags("PlayerPrefManager").add("instance", &PlayerPrefManager::instance, nullptr);
}

// The services' shared flags are declared in state/; the registered ad facade is cleared
// with them.
void registerServicesModule() {
    Registry::registerComponent<QuenzarAds>("QuenzarAds");
    Registry::registerComponent<QuenzarIconAd>("QuenzarIconAd");
    Registry::registerComponent<PrivacyPolicyAd>("PrivacyPolicyAd");
    Registry::registerComponent<RewardedVideo>("RewardedVideo");
    Registry::registerComponent<Ads>("Ads");
    Registry::registerComponent<LoadingAd>("LoadingAd");
    Registry::registerComponent<PanelAds>("PanelAds");
    Registry::registerComponent<BackToMainMenuAd>("BackToMainMenuAd");
    Registry::registerComponent<SelectionSceneAds>("SelectionSceneAds");
    Registry::registerComponent<ShowSmartBanner>("ShowSmartBanner");
    Registry::registerComponent<MoreAppsAdIcon>("MoreAppsAdIcon");
    Registry::registerComponent<QuenzarNativeAd>("QuenzarNativeAd");
    Registry::registerComponent<MessagingInitial>("MessagingInitial");
    SharedFlags("MessagingInitial").add("instance", &MessagingInitial::instance, nullptr);
    // Keeps the member's leading underscore, giving "QuenzarAds._instance". A reset puts null
    // back, so callers have to test for a facade before using it.
    SharedFlags("QuenzarAds").add("_instance", &QuenzarAds::_instance, nullptr);
    CustomAnalytics::registerOps();
    registerRewardScene();
}

}  // namespace dig
