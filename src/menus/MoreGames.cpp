/*
 * Links the button on its own object to the ad facade once, at start.
 */
#include "menus/MoreGames.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "services/QuenzarAds.h"

namespace dig {

void MoreGames::start() {
    MoreAppsButton = gameObject().getComponent<Button>();
    Button* button = MoreAppsButton.get();
    Ref<QuenzarAds> ads = QuenzarAds::_instance;
    if (!button || !ads) return;
    // The lambda holds the Ref and resolves it at each click, doing nothing when it yields null.
    button->onClick.addListener([ads] {
        if (QuenzarAds* a = ads.get()) a->MoreApps();
    });
}

void MoreGames::describe(TypeBuilder<MoreGames>&) {}

}  // namespace dig
