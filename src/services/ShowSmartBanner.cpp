/*
 * On each enabling, passes one banner request to the ad facade, if there is one.
 */
#include "services/ShowSmartBanner.h"

#include "services/QuenzarAds.h"

namespace dig {

void ShowSmartBanner::onEnable() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->ShowSmartBanner();
}

void ShowSmartBanner::describe(TypeBuilder<ShowSmartBanner>&) {}

}  // namespace dig
