// Every module the game is built from registers here, platform first, game last.
#include "platform/engine/modules.h"
#include "level/module.h"
#include "menus/module.h"
#include "missions/destruction/module.h"
#include "missions/module.h"
#include "platform/anim/module.h"
#include "platform/audio/module.h"
#include "platform/input/module.h"
#include "platform/mesh/module.h"
#include "platform/nav/module.h"
#include "platform/physics/module.h"
#include "platform/render/module.h"
#include "platform/sdk/module.h"
#include "platform/ui/module.h"
#include "platform/vehicle/module.h"
#include "services/module.h"
#include "state/module.h"

namespace dig {

void registerAllModules() {
    static bool done = false;
    if (done) return;
    done = true;
    registerEngineModule();
    registerMeshModule();
    registerPhysicsModule();
    registerVehicleModule();
    registerNavModule();
    registerInputModule();
    registerAudioModule();
    registerUiModule();
    registerAnimModule();
    registerRenderModule();
    registerStateModule();
    registerLevelModule();
    registerDestructionModule();
    registerSdkModule();
    registerServicesModule();
    registerMissionsModule();
    registerMenusModule();
}

}  // namespace dig
