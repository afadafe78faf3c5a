/*
 * Sends show and hide requests for its own object through the ad facade, and finds an icon ad for
 * other code by walking the loaded scenes. ShowStep() and HideStep() keep no state, so a repeated
 * call sends its request again.
 */
#include "services/QuenzarIconAd.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "services/QuenzarAds.h"

namespace dig {

void QuenzarIconAd::ShowStep() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->ShowAdIcon(&gameObject());
    Log::debug("QuenzarIconAd: shown on " + gameObject().name);
}

void QuenzarIconAd::HideStep() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->HideAdIcon(&gameObject());
    Log::debug("QuenzarIconAd: hidden on " + gameObject().name);
}

// With several icons, scene order and then object order decide, so separate calls reach the same
// icon only while that order holds.
QuenzarIconAd* QuenzarIconAd::findAny() {
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects()) {
            if (o->isDestroyed()) continue;
            if (auto* icon = o->getComponent<QuenzarIconAd>()) return icon;
        }
    return nullptr;
}

void QuenzarIconAd::describe(TypeBuilder<QuenzarIconAd>& t) {
    t.field("sceneIndex", &QuenzarIconAd::sceneIndex)
        .op("ShowStep", &QuenzarIconAd::ShowStep)
        .op("HideStep", &QuenzarIconAd::HideStep);
}

}  // namespace dig
