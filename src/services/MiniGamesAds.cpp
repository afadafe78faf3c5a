/*
 * Runs a timed overlay as a routine: the panel is switched on and its canvas raised, an
 * interstitial is requested between two waits, and both changes are then undone. start() sets the
 * same hidden state that the routine ends in.
 */
#include "services/MiniGamesAds.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "services/QuenzarAds.h"

namespace dig {

void MiniGamesAds::start() {
    setOrder(kHiddenOrder);
    if (GameObject* p = loadingPanal.get()) p->setActive(false);
}

void MiniGamesAds::setOrder(int order) {
    if (Canvas* c = gameObject().getComponent<Canvas>()) c->sortingOrder = order;
}

void MiniGamesAds::ShowInterstitial() {
    startRoutine(overlay());
}

Routine MiniGamesAds::overlay() {
    if (GameObject* p = loadingPanal.get()) p->setActive(true);
    setOrder(kShownOrder);
    co_await waitSeconds(2.5f);
    // The facade is looked up after the wait, so no pointer to it is held across the suspension.
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->ShowInterstitial();
    co_await waitSeconds(0.5f);
    setOrder(kHiddenOrder);
    if (GameObject* p = loadingPanal.get()) p->setActive(false);
}

void MiniGamesAds::describe(TypeBuilder<MiniGamesAds>& t) {
    t.field("loadingPanal", &MiniGamesAds::loadingPanal);
    t.op("ShowInterstitial", &MiniGamesAds::ShowInterstitial);
}

}  // namespace dig
