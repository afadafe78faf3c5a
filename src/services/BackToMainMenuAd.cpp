#include "services/BackToMainMenuAd.h"

#include "services/QuenzarAds.h"

namespace dig {

// `isBack` is set even when there is no ad service, so that first showing still counts and the
// next one asks for an interstitial.
void BackToMainMenuAd::onEnable() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) {
        if (isBack) ads->ShowInterstitial();
        ads->ShowSmartBanner();
    }
    isBack = true;
}

void BackToMainMenuAd::describe(TypeBuilder<BackToMainMenuAd>&) {}

}  // namespace dig
