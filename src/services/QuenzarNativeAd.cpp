/*
 * Requests a native ad for its own object on enable and its removal on disable, and tells other
 * code whether such a component is present in the loaded scenes.
 */
#include "services/QuenzarNativeAd.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "services/QuenzarAds.h"

namespace dig {

void QuenzarNativeAd::onEnable() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->ShowNativeAd(&gameObject());
    Log::debug("QuenzarNativeAd: shown in " + gameObject().name);
}

void QuenzarNativeAd::onDisable() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->HideNativeAd();
    Log::debug("QuenzarNativeAd: hidden in " + gameObject().name);
}

// Inactive objects count too, so a native ad that is currently hidden still makes PanelAds leave
// the banner alone.
bool QuenzarNativeAd::exists() {
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->getComponent<QuenzarNativeAd>()) return true;
    return false;
}

void QuenzarNativeAd::describe(TypeBuilder<QuenzarNativeAd>& t) {
    t.field("sceneIndex", &QuenzarNativeAd::sceneIndex);
}

}  // namespace dig
