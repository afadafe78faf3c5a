/*
 * Ties a big banner to the component's enabled time; disabling hides the banner even when a native
 * ad kept enabling from requesting one.
 */
#include "services/Ads.h"

#include "services/QuenzarAds.h"
#include "services/QuenzarNativeAd.h"

namespace dig {

void Ads::onEnable() {
    if (QuenzarNativeAd::exists()) return;
    if (QuenzarAds* ads = QuenzarAds::Instance()) showBigBanner(*ads, BigBannerPostion);
}

void Ads::onDisable() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->HideBanner();
}

void Ads::describe(TypeBuilder<Ads>& t) {
    t.field("BigBannerPostion", &Ads::BigBannerPostion);
}

}  // namespace dig
