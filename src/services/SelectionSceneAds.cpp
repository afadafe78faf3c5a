/*
 * On each enabling, asks the ad facade for both ads in order; without a facade it does nothing.
 */
#include "services/SelectionSceneAds.h"

#include "services/QuenzarAds.h"

namespace dig {

void SelectionSceneAds::onEnable() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) {
        ads->ShowInterstitial();
        ads->ShowSmartBanner();
    }
}

void SelectionSceneAds::describe(TypeBuilder<SelectionSceneAds>&) {}

}  // namespace dig
