#include "missions/excavator/GamePlay.h"

#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"

namespace dig {

Ref<GamePlay> GamePlay::instance = nullptr;
bool GamePlay::pickedUp = false;
bool GamePlay::pickingpaoitstart = false;
bool GamePlay::ExcavatorOn = false;

void GamePlay::registerShared() {
    Registry::staticField("GamePlay", "instance", &GamePlay::instance);
    Registry::staticField("GamePlay", "pickedUp", &GamePlay::pickedUp);
    Registry::staticField("GamePlay", "pickingpaoitstart", &GamePlay::pickingpaoitstart);
    Registry::staticField("GamePlay", "ExcavatorOn", &GamePlay::ExcavatorOn);
    ResetRegistry::add("GamePlay", [] {
        instance = nullptr;
        pickedUp = false;
        pickingpaoitstart = false;
        ExcavatorOn = false;
    });
}

}  // namespace dig
