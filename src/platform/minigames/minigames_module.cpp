/*
 * Registers both mini-game components by name, so that code holding only the name can reach their
 * types.
 */
#include "platform/engine/reflection.h"
#include "platform/minigames/PrizeWheelGame.h"
#include "platform/minigames/TreasureHuntGame.h"
#include "platform/minigames/module.h"

namespace dig {

void registerMiniGamesModule() {
    Registry::registerComponent<PrizeWheelGame>("PrizeWheelGame");
    Registry::registerComponent<TreasureHuntGame>("TreasureHuntGame");
}

}  // namespace dig
