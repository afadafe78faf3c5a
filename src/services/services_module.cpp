#include "platform/engine/reflection.h"
#include "services/CustomAnalytics.h"
#include "services/PrivacyPolicyAd.h"
#include "services/QuenzarAds.h"
#include "services/QuenzarIconAd.h"
#include "services/RewardedVideo.h"
#include "services/module.h"
#include "state/shared_flags.h"

namespace dig {

// The services' shared flags are declared in state/; the registered ad facade is cleared
// with them.
void registerServicesModule() {
    Registry::registerComponent<QuenzarAds>("QuenzarAds");
    Registry::registerComponent<QuenzarIconAd>("QuenzarIconAd");
    Registry::registerComponent<PrivacyPolicyAd>("PrivacyPolicyAd");
    Registry::registerComponent<RewardedVideo>("RewardedVideo");
    SharedFlags("QuenzarAds").add("_instance", &QuenzarAds::_instance, nullptr);
    CustomAnalytics::registerOps();
}

}  // namespace dig
