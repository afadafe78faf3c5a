#include "missions/drill/Slicer.h"
#include "missions/excavator/GamePlay.h"
#include "missions/module.h"
#include "missions/rock/Pingpong.h"

namespace dig {

void registerMissionsModule() {
    GamePlay::registerShared();
    Slicer::registerShared();
    Pingpong::registerShared();
}

}  // namespace dig
