#include "services/GetFreeTurn.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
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

void GetFreeTurn::TakeFreeTurn() {
    if (TryManager* t = reward::findInScenes<TryManager>()) t->ResetTries();
    reward::videoUsed("Reload RewardedVideo Reset Game ", &RewardedVideo::FreeTurnButton);
    gameObject().setActive(false);
}

void GetFreeTurn::describe(TypeBuilder<GetFreeTurn>& t) {
    t.op("LoadScene", &GetFreeTurn::LoadScene).op("TakeFreeTurn", &GetFreeTurn::TakeFreeTurn);
}

}  // namespace dig
