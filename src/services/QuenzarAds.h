// The ad facade: every ad request of the game goes through the one registered QuenzarAds.
// Most requests carry the build position of the active scene as their placement index, so
// each screen's banners and interstitials are set by the placement configuration alone. A
// failure inside the ad SDK is caught and written to the error log; the caller goes on.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class QuenzarAds : public Component {
  public:
    static Ref<QuenzarAds> _instance;  // the registered facade; none at launch

    bool userConsent = false;  // the player's advertising consent, set in the scene
    int SceneIndex = 0;        // placement of the last request

    // The registered facade; looks the loaded scenes up when none is registered.
    static QuenzarAds* Instance();

    void ShowSmartBanner();
    void ShowBigBannerTopLeft();
    void ShowBigBannerTopRight();
    void HideBanner();
    void ShowInterstitial();
    void ShowNativeAd(GameObject* nativePanel);
    void HideNativeAd();
    void ShowAdIcon(GameObject* adIcon);
    void HideAdIcon(GameObject* adIcon);
    void MoreAppsShowAdIcon(GameObject* adIcon, int sceneIndex);
    void MoreAppsHideAdIcon(GameObject* adIcon, int sceneIndex);
    void ShowRewardedVideo();
    void LoadRewardedVideo();
    bool IsRewardedVideoAvailable();  // no guard: an SDK failure reaches the caller
    void RateUs();
    void MoreApps();
    void initializeAds();
    void GetSceneIndex();

    // Notification handlers, reached by name when the ad SDK reports.
    void onRewardedVideoCompleted();
    void onAdsInitialization();
    void onInterstitialAdShown();
    void onInterstitialAdClicked();
    void onVideoAdShown();
    void onVideoAdClicked();
    void onRewardedVideoAdShown();
    void onRewardedVideoAdCompleted();
    void onRewardedVideoAdClick();
    void onPopupAdShown();
    void onNativeAdLoaded();
    void onNativeAdFailedToLoad();

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void describe(TypeBuilder<QuenzarAds>& t);

  private:
    void registerAsInstance();
    void rewardUnlock();
};

}  // namespace dig
