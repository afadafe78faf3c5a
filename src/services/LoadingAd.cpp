/*
 * Turns the enable and destroy callbacks into requests on the ad facade and the icon ad, skipping
 * whichever of the two is not found at that moment.
 */
#include "services/LoadingAd.h"

#include "services/QuenzarAds.h"
#include "services/QuenzarIconAd.h"

namespace dig {

void LoadingAd::onEnable() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) showBigBanner(*ads, BigBannerPostion);
    if (QuenzarIconAd* icon = QuenzarIconAd::findAny()) icon->HideStep();
}

void LoadingAd::onDestroy() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->HideBanner();
}

void LoadingAd::describe(TypeBuilder<LoadingAd>& t) {
    t.field("BigBannerPostion", &LoadingAd::BigBannerPostion);
}

}  // namespace dig
