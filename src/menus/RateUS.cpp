/*
 * Connects the button on its own object to the ad facade's rating call, once, at start.
 */
#include "menus/RateUS.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "services/QuenzarAds.h"

namespace dig {

void RateUS::start() {
    RateUSButton = gameObject().getComponent<Button>();
    Button* button = RateUSButton.get();
    Ref<QuenzarAds> ads = QuenzarAds::_instance;
    if (!button || !ads) return;
    // The listener keeps the reference and resolves it at each click, so a facade gone by then
    // makes the click do nothing.
    button->onClick.addListener([ads] {
        if (QuenzarAds* a = ads.get()) a->RateUs();
    });
}

void RateUS::describe(TypeBuilder<RateUS>&) {}

}  // namespace dig
