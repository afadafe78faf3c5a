#include "platform/engine/reflection.h"
#include "services/CustomAnalytics.h"
#include "services/QuenzarAds.h"
#include "services/module.h"

namespace dig {

void registerServicesModule() {
    Registry::registerComponent<QuenzarAds>("QuenzarAds");
    QuenzarAds::registerShared();
    CustomAnalytics::registerShared();
}

}  // namespace dig
