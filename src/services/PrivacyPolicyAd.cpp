/*
 * Pairs a hide on enable with a show on disable, keeping no record of what was up before, so
 * closing requests the smart banner and the icon ad either way.
 */
#include "services/PrivacyPolicyAd.h"

#include "services/QuenzarAds.h"
#include "services/QuenzarIconAd.h"

namespace dig {

void PrivacyPolicyAd::onEnable() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->HideBanner();
    if (QuenzarIconAd* icon = QuenzarIconAd::findAny()) icon->HideStep();
}

void PrivacyPolicyAd::onDisable() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->ShowSmartBanner();
    if (QuenzarIconAd* icon = QuenzarIconAd::findAny()) icon->ShowStep();
}

void PrivacyPolicyAd::describe(TypeBuilder<PrivacyPolicyAd>&) {}

}  // namespace dig
