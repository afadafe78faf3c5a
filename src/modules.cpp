// Every module the game is built from registers here, platform first, game last.
#include "platform/engine/modules.h"
#include "platform/mesh/module.h"
#include "platform/physics/module.h"

namespace dig {

void registerAllModules() {
    static bool done = false;
    if (done) return;
    done = true;
    registerEngineModule();
    registerMeshModule();
    registerPhysicsModule();
}

}  // namespace dig
