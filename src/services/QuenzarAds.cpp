// Sections: registration | banners | other requests | links | handlers | reflection
#include "services/QuenzarAds.h"

#include <exception>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/link_opener.h"

namespace dig {

// Set by registerAsInstance() and cleared by the registered facade's own onDestroy().
Ref<QuenzarAds> QuenzarAds::_instance;

namespace {
AdMediation& sdk() {
    return AdMediation::instance();
}

// Runs the SDK calls of one request; a failure is written to the error log and the caller
// goes on. Steps before the failure keep their effect.
template <class Fn>
void guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(e.what());
    } catch (...) {
        Log::error("ad SDK: unknown failure");
    }
}
}  // namespace

// ---------------------------------------------------------------- registration

void QuenzarAds::registerAsInstance() {
    // The facade and the SDK's listener are set together, so notifications arrive at the object
    // whose facade serves the requests. Both awake() and the lookup in Instance() register this
    // way.
    _instance = this;
    sdk().setListener(&gameObject());
}

void QuenzarAds::awake() {
    if (!_instance) {
        registerAsInstance();
        // The facade serves every scene, so its object outlives the scene it came with.
        dontDestroyOnLoad(&gameObject());
    } else if (_instance.get() != this) {
        // A later facade removes its whole object, leaving the registered one and the SDK listener
        // untouched.
        destroy(&gameObject());
    }
}

void QuenzarAds::start() {
    if (_instance.get() != this) return;  // a second facade on its way out
    Log::debug("QuenzarAds: the ad SDK is initialised");
    // Has to come before initializeAds(), which uses SceneIndex for the first rewarded video
    // without refreshing it.
    GetSceneIndex();
    initializeAds();
}

void QuenzarAds::onDestroy() {
    // A duplicate fails this test, so its destruction does not unregister the facade in use.
    if (_instance.raw() == this) {
        _instance = nullptr;
        // If another object has become the listener in the meantime, it keeps that role.
        if (sdk().listener() == &gameObject()) sdk().setListener(nullptr);
    }
}

// With nothing registered, the first live, active object that has a facade is registered and
// returned. The result is null when the search finds none, so callers test it before use.
QuenzarAds* QuenzarAds::Instance() {
    if (_instance) return _instance.get();
    try {
        for (Scene* s : World::get().loadedScenes())
            for (auto& o : s->objects()) {
                // Inactive objects are passed over, so a facade on a hidden object is not picked
                // up.
                if (o->isDestroyed() || !o->activeInHierarchy()) continue;
                if (auto* f = o->getComponent<QuenzarAds>()) {
                    f->registerAsInstance();
                    return f;
                }
            }
    } catch (const std::exception& e) {
        // A component cannot live without a scene object here, so the stand-in facade gets
        // an object of its own.
        Log::debug(e.what());
        // Reached when the lookup throws, not when it merely finds nothing; that case falls
        // through to the null return below.
        GameObject* o = createObject("QuenzarAds");
        auto* f = o->addComponent<QuenzarAds>();
        f->registerAsInstance();
        return f;
    }
    return nullptr;
}

// Called again before each request that uses the active scene's placement, because the facade
// outlives scenes and an older index would name the previous screen.
void QuenzarAds::GetSceneIndex() {
    SceneIndex = SceneManager::activeBuildIndex();
}

// ---------------------------------------------------------------- banners

void QuenzarAds::ShowSmartBanner() {
    guarded([&] {
        GetSceneIndex();
        // The old banner goes before the new one is asked for. With the active scene at build
        // position 4 the request becomes showBanner(4); if hiding throws, no new banner is
        // requested.
        sdk().hideBanner();
        Log::debug("ShowSmartBanner");
        sdk().showBanner(SceneIndex);
    });
}

// Uses the fixed placement 1 whatever scene is active, and leaves SceneIndex as it was.
void QuenzarAds::ShowBigBannerTopLeft() {
    guarded([&] {
        sdk().hideBanner();
        Log::debug("ShowBigBannerTopLeft");
        sdk().showBanner(1);
    });
}

// Works like ShowBigBannerTopLeft(), with the fixed placement 0.
void QuenzarAds::ShowBigBannerTopRight() {
    guarded([&] {
        sdk().hideBanner();
        Log::debug("ShowBigBannerTopRight");
        sdk().showBanner(0);
    });
}

// Hiding needs no placement, so SceneIndex is not refreshed here.
void QuenzarAds::HideBanner() {
    guarded([&] {
        Log::debug("HideBanner");
        sdk().hideBanner();
    });
}

// ---------------------------------------------------------------- other requests

void QuenzarAds::ShowInterstitial() {
    guarded([&] {
        GetSceneIndex();
        Log::debug("ShowInterstitial");
        sdk().showInterstitial(SceneIndex);
    });
}

void QuenzarAds::ShowNativeAd(GameObject* nativePanel) {
    guarded([&] {
        GetSceneIndex();
        Log::debug("ShowNativeAd");
        sdk().showNativeAd(nativePanel, SceneIndex);
    });
}

// Names the ad by placement alone, taken from the scene active now; the panel given to
// ShowNativeAd() is not passed again.
void QuenzarAds::HideNativeAd() {
    guarded([&] {
        GetSceneIndex();
        Log::debug("HideNativeAd");
        sdk().hideNativeAd(SceneIndex);
    });
}

void QuenzarAds::ShowAdIcon(GameObject* adIcon) {
    guarded([&] {
        GetSceneIndex();
        Log::debug("ShowAdIcon");
        sdk().showIconAd(adIcon, SceneIndex);
    });
}

// The removal is given both the object and the placement, so the caller must pass the object the
// icon was shown on.
void QuenzarAds::HideAdIcon(GameObject* adIcon) {
    guarded([&] {
        GetSceneIndex();
        Log::debug("HideAdIcon");
        sdk().removeIconAd(adIcon, SceneIndex);
    });
}

// The placement comes from the caller, so SceneIndex is neither read nor changed.
void QuenzarAds::MoreAppsShowAdIcon(GameObject* adIcon, int sceneIndex) {
    guarded([&] {
        Log::debug("MoreAppsShowAdIcon");
        sdk().showIconAd(adIcon, sceneIndex);
    });
}

// The facade keeps no record of the icons shown, so the caller supplies the object and index
// again.
void QuenzarAds::MoreAppsHideAdIcon(GameObject* adIcon, int sceneIndex) {
    guarded([&] {
        Log::debug("MoreAppsHideAdIcon");
        sdk().removeIconAd(adIcon, sceneIndex);
    });
}

// Loading, the availability test and showing address the same placement as long as the active
// scene stays the same. Nothing is returned, so a caller that needs to know beforehand asks
// IsRewardedVideoAvailable().
void QuenzarAds::ShowRewardedVideo() {
    guarded([&] {
        GetSceneIndex();
        Log::debug("ShowRewardedVideo");
        sdk().showRewardedVideo(SceneIndex);
    });
}

void QuenzarAds::LoadRewardedVideo() {
    guarded([&] {
        GetSceneIndex();
        Log::debug("LoadRewardedVideo");
        sdk().loadRewardedVideo(SceneIndex);
    });
}

// The answer is for the active scene's placement and says nothing about a video loaded for another
// one.
bool QuenzarAds::IsRewardedVideoAvailable() {
    GetSceneIndex();
    Log::debug("IsRewardedVideoAvailable");
    return sdk().isRewardedVideoReady(SceneIndex);
}

// Takes SceneIndex as it stands: start() refreshes it just before, while a call from elsewhere
// loads for the placement of the last refresh.
void QuenzarAds::initializeAds() {
    guarded([&] {
        // userConsent is read at this moment; changing the field afterwards sends nothing to the
        // SDK by itself. Initialisation comes before the first load.
        sdk().initialise(userConsent);
        sdk().loadRewardedVideo(SceneIndex);
        // Has a guard of its own, so a failure to hide is logged there. A failure in either call
        // above skips this step.
        HideBanner();
    });
}

// ---------------------------------------------------------------- links

void QuenzarAds::RateUs() {
    guarded([&] {
        // The log line comes last here, so it is written only if opening did not throw; MoreApps()
        // logs before it opens.
        LinkOpener::open(sdk().rateLink());
        Log::debug("RateUs");
    });
}

void QuenzarAds::MoreApps() {
    guarded([&] {
        Log::debug("MoreApps");
        LinkOpener::open(sdk().moreGamesLink());
    });
}

// ---------------------------------------------------------------- handlers

void QuenzarAds::onRewardedVideoCompleted() {
    // The handlers in this section log and return, apart from onRewardedVideoAdCompleted(), which
    // also unlocks buttons.
    Log::debug("onRewardedVideoCompleted");
}
void QuenzarAds::onAdsInitialization() {
    Log::debug("Native Callabcks onAdsInitialization");
}
void QuenzarAds::onInterstitialAdShown() {
    Log::debug("Native Callabcks onInterstitialAdShown");
}
void QuenzarAds::onInterstitialAdClicked() {
    Log::debug("Native Callabcks onInterstitialAdClicked");
}
void QuenzarAds::onVideoAdShown() {
    Log::debug("Native Callabcks onVideoAdShown");
}
void QuenzarAds::onVideoAdClicked() {
    Log::debug("Native Callabcks onVideoAdClicked");
}
void QuenzarAds::onRewardedVideoAdShown() {
    Log::debug("Native Callabcks onRewardedVideoAdShown");
}
void QuenzarAds::onRewardedVideoAdCompleted() {
    Log::debug("Native Callabcks onRewardedVideoAdCompleted");
    rewardUnlock();
}

// The reward screens' buttons that a watched video unlocks. The reward screens are reached by
// their registered names, so the facade works in every scene, with or without them.
void QuenzarAds::rewardUnlock() {
    Component* rewarded = nullptr;
    // Takes the first live, active object that has the component; a hidden reward screen is not
    // considered.
    for (Scene* s : World::get().loadedScenes()) {
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->activeInHierarchy())
                if ((rewarded = o->getComponent("RewardedVideo"))) break;
        // The break above leaves just the inner loop. Without this test the next scene's search
        // would overwrite the found component, possibly with null.
        if (rewarded) break;
    }
    // The normal outcome in a scene without a reward screen: there is nothing to unlock.
    if (!rewarded) return;
    // Reads a static flag by owner and name. An unregistered flag or a value that is not a bool
    // counts as a closed screen.
    auto screenOpen = [](const char* owner, const char* flag) {
        const StaticFieldInfo* f = Registry::findStatic(owner, flag);
        if (!f) return false;
        Value v = f->get();
        return v.is<bool>() && v.as<bool>();
    };
    // Follows the field name to the button component it holds, then sets that button's
    // "interactable" through reflection. An unknown field, an empty one or a button without type
    // information ends the step quietly.
    auto unlock = [&](const char* field) {
        const FieldInfo* f = rewarded->type() ? rewarded->type()->findField(field) : nullptr;
        if (!f) return;
        Value v = f->get(*rewarded);
        // A value of another type is treated like an empty field.
        Component* button = v.is<Component*>() ? v.as<Component*>() : nullptr;
        if (!button || !button->type()) return;
        if (const FieldInfo* i = button->type()->findField("interactable")) i->set(*button, true);
        Log::debug(std::string("Native Callabcks onRewardedVideoAdCompleted ") + field + " Active");
    };
    // The two tests are independent, so both buttons are unlocked if both flags are true. The
    // strings must match the registered spelling letter for letter, or the lookup finds nothing
    // and the button stays as it is.
    if (screenOpen("ExchangeCoins", "IsExchangeCoins")) unlock("ExchnageCoinsButton");
    if (screenOpen("GetFreeTurn", "IsGetFreeTurn")) unlock("FreeTurnButton");
}
void QuenzarAds::onRewardedVideoAdClick() {
    Log::debug("Native Callabcks onRewardedVideoAdClick");
}
void QuenzarAds::onPopupAdShown() {
    Log::debug("Native Callabcks onPopupAdShown");
}
void QuenzarAds::onNativeAdLoaded() {
    Log::debug("Native Callabcks onNativeAdLoaded");
}
void QuenzarAds::onNativeAdFailedToLoad() {
    Log::debug("Native Callabcks onNativeAdFailedToLoad");
}

// ---------------------------------------------------------------- reflection

void QuenzarAds::describe(TypeBuilder<QuenzarAds>& t) {
    // These strings are what lookups by name go by, so they have to stay the same even if a C++
    // member is renamed.
    t.field("userConsent", &QuenzarAds::userConsent);
    t.field("SceneIndex", &QuenzarAds::SceneIndex);
    t.op("ShowSmartBanner", &QuenzarAds::ShowSmartBanner);
    t.op("ShowBigBannerTopLeft", &QuenzarAds::ShowBigBannerTopLeft);
    t.op("ShowBigBannerTopRight", &QuenzarAds::ShowBigBannerTopRight);
    t.op("HideBanner", &QuenzarAds::HideBanner);
    t.op("ShowInterstitial", &QuenzarAds::ShowInterstitial);
    t.op("ShowNativeAd", &QuenzarAds::ShowNativeAd);
    t.op("HideNativeAd", &QuenzarAds::HideNativeAd);
    t.op("ShowAdIcon", &QuenzarAds::ShowAdIcon);
    t.op("HideAdIcon", &QuenzarAds::HideAdIcon);
    t.op("MoreAppsShowAdIcon", &QuenzarAds::MoreAppsShowAdIcon);
    t.op("MoreAppsHideAdIcon", &QuenzarAds::MoreAppsHideAdIcon);
    t.op("ShowRewardedVideo", &QuenzarAds::ShowRewardedVideo);
    t.op("LoadRewardedVideo", &QuenzarAds::LoadRewardedVideo);
    t.op("IsRewardedVideoAvailable", &QuenzarAds::IsRewardedVideoAvailable);
    t.op("RateUs", &QuenzarAds::RateUs);
    t.op("MoreApps", &QuenzarAds::MoreApps);
    t.op("initializeAds", &QuenzarAds::initializeAds);
    t.op("GetSceneIndex", &QuenzarAds::GetSceneIndex);
    // From here on come the notification handlers; one left out of this list could not be reached
    // by name when the SDK reports.
    t.op("onRewardedVideoCompleted", &QuenzarAds::onRewardedVideoCompleted);
    t.op("onAdsInitialization", &QuenzarAds::onAdsInitialization);
    t.op("onInterstitialAdShown", &QuenzarAds::onInterstitialAdShown);
    t.op("onInterstitialAdClicked", &QuenzarAds::onInterstitialAdClicked);
    t.op("onVideoAdShown", &QuenzarAds::onVideoAdShown);
    t.op("onVideoAdClicked", &QuenzarAds::onVideoAdClicked);
    t.op("onRewardedVideoAdShown", &QuenzarAds::onRewardedVideoAdShown);
    t.op("onRewardedVideoAdCompleted", &QuenzarAds::onRewardedVideoAdCompleted);
    t.op("onRewardedVideoAdClick", &QuenzarAds::onRewardedVideoAdClick);
    t.op("onPopupAdShown", &QuenzarAds::onPopupAdShown);
    t.op("onNativeAdLoaded", &QuenzarAds::onNativeAdLoaded);
    t.op("onNativeAdFailedToLoad", &QuenzarAds::onNativeAdFailedToLoad);
}

}  // namespace dig
