/*
 * Asks the facade for an icon on its own object when enabled and for its removal when disabled,
 * writing a log line either way.
 */
#include "services/MoreAppsAdIcon.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "services/QuenzarAds.h"

namespace dig {

void MoreAppsAdIcon::onEnable() {
    if (QuenzarAds* ads = QuenzarAds::Instance())
        ads->MoreAppsShowAdIcon(&gameObject(), sceneIndex);
    Log::debug("MoreAppsAdIcon: shown on " + gameObject().name + " at " +
               std::to_string(sceneIndex));
}

void MoreAppsAdIcon::onDisable() {
    // sceneIndex is read again here, so changing it while enabled would name another placement
    // than the one shown.
    if (QuenzarAds* ads = QuenzarAds::Instance())
        ads->MoreAppsHideAdIcon(&gameObject(), sceneIndex);
    Log::debug("MoreAppsAdIcon: hidden on " + gameObject().name);
}

void MoreAppsAdIcon::describe(TypeBuilder<MoreAppsAdIcon>& t) {
    t.field("sceneIndex", &MoreAppsAdIcon::sceneIndex);
}

}  // namespace dig
