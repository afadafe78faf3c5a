#include "level/GameSetup.h"
#include "level/InstructionPanel.h"
#include "level/LevelBrief.h"
#include "level/LevelChange.h"
#include "level/My_LevelManager.h"
#include "level/PlayerSelection.h"
#include "level/ResetpointScript.h"
#include "level/TankSelection.h"
#include "level/VehicleStandardInput.h"
#include "level/module.h"
#include "platform/engine/reflection.h"

namespace dig {

void registerLevelModule() {
    Registry::registerComponent<GameSetup>("GameSetup");
    GameSetup::registerShared();
    PlayerSelection::registerShared();
    TankSelection::registerShared();
    My_LevelManager::registerShared();
    VehicleStandardInput::registerShared();
    Registry::registerComponent<VehicleStandardInput>("VehicleStandardInput");
    Registry::registerComponent<My_LevelManager>("My_LevelManager");
    Registry::registerComponent<ResetpointScript>("ResetpointScript");
    Registry::registerComponent<LevelChange>("LevelChange");
    Registry::registerComponent<LevelBrief>("LevelBrief");
    Registry::registerComponent<InstructionPanel>("InstructionPanel");
}

}  // namespace dig
