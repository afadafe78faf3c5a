/*
 * Plays a picking game over a row of slots. Play charges for a round, shuffles the treasures into
 * the slots and hands out picks; Open spends a pick on one slot, and the last pick reveals the
 * missed treasures and may show the bonus panel. picksLeft doubles as the round's state: above
 * zero the slots can be clicked, at zero only the play button can. treasure_ and opened_ run
 * parallel to slots, so start must size them before update or Open reads them.
 */
#include "platform/minigames/TreasureHuntGame.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/minigames/game_hooks.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace dig {

// The other object's visibility is the reverse of this component's: hidden on enable, shown again
// on disable.
void TreasureHuntGame::onEnable() {
    if (GameObject* o = hideWhileShown.get()) o->setActive(false);
}

void TreasureHuntGame::onDisable() {
    if (GameObject* o = hideWhileShown.get()) o->setActive(true);
}

void TreasureHuntGame::start() {
    plays = playsPerVisit;
    picksLeft = found = 0;
    treasure_.assign(slots.size(), false);
    opened_.assign(slots.size(), false);
    for (size_t i = 0; i < slots.size(); ++i)
        show(static_cast<int>(i), "Closed");
}

// Switches on the child named like face and turns off the other two faces; children with other
// names are left alone. The slot index is not checked here, so callers pass a valid one.
void TreasureHuntGame::show(int slot, const char* face) {
    Button* b = slots[static_cast<size_t>(slot)].get();
    if (!b) return;
    for (GameObject* c : b->gameObject().childObjects())
        if (c->name == "Closed" || c->name == "Treasure" || c->name == "Empty")
            c->setActive(c->name == face);
}

void TreasureHuntGame::update() {
    for (size_t i = 0; i < slots.size(); ++i)
        if (Button* b = slots[i].get()) b->interactable = picksLeft > 0 && !opened_[i];
    if (Button* p = playButton.get()) p->interactable = picksLeft == 0;
    if (Text* t = status.get())
        t->text = picksLeft > 0 ? "PICK A SPOT: " + std::to_string(picksLeft) + " LEFT"
                                : "PLAYS LEFT: " + std::to_string(plays);
}

void TreasureHuntGame::Play() {
    if (picksLeft > 0 || slots.empty()) return;
    // Coins and plays are both checked before TaptoSpin charges, so a refused round costs neither.
    if (minigames::readInt("Coins_manager", "coins") < minigames::kMinCoins) {
        minigames::call("Coins_manager", "NotEnoughCoins");
        return;
    }
    if (plays <= 0) {
        if (GameObject* p = outOfPlays.get()) p->setActive(true);
        return;
    }
    minigames::call("Coins_manager", "TaptoSpin");
    plays -= 1;
    // Hide the treasures: a shuffle's first few slots.
    std::vector<int> order;
    for (size_t i = 0; i < slots.size(); ++i)
        order.push_back(static_cast<int>(i));
    // Shuffles from the back, swapping each place with one at or before it. This relies on
    // Random::range leaving out its upper bound: in the first pass i equals the size, which is no
    // valid index.
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<size_t>(Random::range(0, static_cast<int>(i)))]);
    treasure_.assign(slots.size(), false);
    opened_.assign(slots.size(), false);
    // Bounded by the slots too: 3 treasures over 2 slots mark both and stop.
    for (int k = 0; k < treasuresPerPlay && k < static_cast<int>(order.size()); ++k)
        treasure_[static_cast<size_t>(order[static_cast<size_t>(k)])] = true;
    for (size_t i = 0; i < slots.size(); ++i)
        show(static_cast<int>(i), "Closed");
    // Must not exceed the number of slots: each opens once per round, and the round ends only when
    // this reaches zero.
    picksLeft = picksPerPlay;
    found = 0;
}

void TreasureHuntGame::Open(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || picksLeft <= 0) return;
    const size_t i = static_cast<size_t>(slot);
    // A repeated click on an open slot returns before a pick is spent or a reward paid twice.
    if (opened_[i]) return;
    opened_[i] = true;
    picksLeft -= 1;
    if (treasure_[i]) {
        show(slot, "Treasure");
        found += 1;
        Log::debug("Full Reward");
        if (minigames::readInt("Coins_manager", "no", -1) == kInterstitialGame)
            minigames::call("MiniGamesAds", "ShowInterstitial");
        minigames::call("Coins_manager", "OnWinCoins");
    } else {
        show(slot, "Empty");
        Log::debug("Empty Reward");
    }
    // Only the pick that brings the count to zero goes on to the end of the round.
    if (picksLeft > 0) return;
    // The play is over: the treasures left behind show where they were.
    for (size_t k = 0; k < slots.size(); ++k)
        if (!opened_[k] && treasure_[k]) show(static_cast<int>(k), "Treasure");
    // The bonus needs every treasure, so it takes at least as many picks as treasures: with 3
    // hidden and 2 picks, found stops at 2.
    if (found == treasuresPerPlay)
        if (GameObject* p = bonusPanel.get()) p->setActive(true);
}

// Refills the plays only; a round under way keeps its picks and opened slots.
void TreasureHuntGame::ResetGame() {
    minigames::freeTurnUsed();
    plays = playsPerVisit;
}

void TreasureHuntGame::describe(TypeBuilder<TreasureHuntGame>& t) {
    using G = TreasureHuntGame;
    t.field("slots", &G::slots)
        .field("playButton", &G::playButton)
        .field("status", &G::status)
        .field("outOfPlays", &G::outOfPlays)
        .field("bonusPanel", &G::bonusPanel)
        .field("hideWhileShown", &G::hideWhileShown)
        .field("playsPerVisit", &G::playsPerVisit)
        .field("picksPerPlay", &G::picksPerPlay)
        .field("treasuresPerPlay", &G::treasuresPerPlay)
        .field("plays", &G::plays)
        .field("picksLeft", &G::picksLeft)
        .field("found", &G::found);
    t.op("Play", &G::Play).op("Open", &G::Open).op("ResetGame", &G::ResetGame);
}

}  // namespace dig
