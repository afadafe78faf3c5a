/*
 * Grants the free turn of the out-of-tries panel. `TakeFreeTurn` looks for an active mini-game to
 * reset and otherwise gives the tries back through the scene's `TryManager`; closing the panel at
 * the end also leads to `onDisable`, which lowers the shared flag.
 */
#include "services/GetFreeTurn.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/minigames/PrizeWheelGame.h"
#include "platform/minigames/TreasureHuntGame.h"
#include "services/TryManager.h"
#include "services/reward_lookup.h"

namespace dig {

void GetFreeTurn::onEnable() {
    IsGetFreeTurn = true;
}

void GetFreeTurn::onDisable() {
    IsGetFreeTurn = false;
}

void GetFreeTurn::LoadScene(int index) {
    SceneManager::loadScene(index);
}

namespace {
template <class Game>
Game* shownGame() {
    // Returns the first match in scene order, passing over destroyed or inactive objects and
    // disabled components, so a loaded but hidden game is not reset.
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->activeInHierarchy())
                if (Game* g = o->getComponent<Game>(); g && g->enabled()) return g;
    return nullptr;
}
}  // namespace

// The game shown resets itself for the free turn (a game of the mini-game package), or the
// tries come back here (the lucky wheel).
void GetFreeTurn::TakeFreeTurn() {
    // The prize wheel is looked for first, so it wins if both games are showing.
    if (PrizeWheelGame* wheel = shownGame<PrizeWheelGame>()) {
        wheel->ResetGame();
    } else if (TreasureHuntGame* hunt = shownGame<TreasureHuntGame>()) {
        hunt->ResetGame();
    } else {
        if (TryManager* t = reward::findInScenes<TryManager>()) t->ResetTries();
        reward::videoUsed("Reload RewardedVideo Reset Game ", &RewardedVideo::FreeTurnButton);
    }
    gameObject().setActive(false);
}

void GetFreeTurn::describe(TypeBuilder<GetFreeTurn>& t) {
    t.op("LoadScene", &GetFreeTurn::LoadScene).op("TakeFreeTurn", &GetFreeTurn::TakeFreeTurn);
}

}  // namespace dig
