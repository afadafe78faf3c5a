/*
 * Swaps the ads around a panel as it opens, closes and is destroyed, looking up the facade and the
 * icon ad afresh each time.
 */
#include "services/PanelAds.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "services/QuenzarAds.h"
#include "services/QuenzarIconAd.h"
#include "services/QuenzarNativeAd.h"

namespace dig {

void PanelAds::onEnable() {
    if (QuenzarIconAd* icon = QuenzarIconAd::findAny()) icon->HideStep();
    QuenzarAds* ads = QuenzarAds::Instance();
    if (!ads) return;
    // A native ad object counts even while inactive; the current banner is then left as it is.
    if (!QuenzarNativeAd::exists()) showBigBanner(*ads, BigBannerPostion);
    ads->ShowInterstitial();
}

void PanelAds::onDisable() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->ShowSmartBanner();
    if (QuenzarIconAd* icon = QuenzarIconAd::findAny()) icon->ShowStep();
    Log::debug("PanelAds: " + gameObject().name + " closed");
}

void PanelAds::onDestroy() {
    // Takes away the icon that onDisable() may have brought back.
    if (QuenzarIconAd* icon = QuenzarIconAd::findAny()) icon->HideStep();
    Log::debug("PanelAds: " + gameObject().name + " removed");
}

void PanelAds::describe(TypeBuilder<PanelAds>& t) {
    t.field("BigBannerPostion", &PanelAds::BigBannerPostion);
}

}  // namespace dig
