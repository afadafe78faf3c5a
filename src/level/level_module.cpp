#include "level/LevelChange.h"
#include "level/My_LevelManager.h"
#include "level/ResetpointScript.h"
#include "level/VehicleStandardInput.h"
#include "level/module.h"

namespace dig {

void registerLevelModule() {
    My_LevelManager::registerShared();
    VehicleStandardInput::registerShared();
    Registry::registerComponent<VehicleStandardInput>("VehicleStandardInput");
    Registry::registerComponent<My_LevelManager>("My_LevelManager");
    Registry::registerComponent<ResetpointScript>("ResetpointScript");
    Registry::registerComponent<LevelChange>("LevelChange");
}

}  // namespace dig
