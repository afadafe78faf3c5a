#include "missions/drill/Slicer.h"
#include "missions/excavator/ExcavatorControls.h"
#include "missions/excavator/ExcavatorIntro.h"
#include "missions/excavator/ExcavatorToolSet.h"
#include "missions/excavator/GamePlay.h"
#include "missions/module.h"
#include "missions/rock/Pingpong.h"
#include "missions/stones/DumperParking.h"
#include "missions/stones/StoneColloision.h"
#include "missions/stones/StonePicker.h"
#include "missions/stones/StoneTrigger.h"
#include "platform/engine/reflection.h"

namespace dig {

void registerMissionsModule() {
    Registry::registerComponent<GamePlay>("GamePlay");
    GamePlay::registerShared();
    Registry::registerComponent<ExcavatorControls>("ExcavatorControls");
    Registry::registerComponent<ExcavatorToolSet>("ExcavatorToolSet");
    Registry::registerComponent<ExcavatorIntro>("ExcavatorIntro");
    Registry::registerComponent<DumperParking>("DumperParking");
    DumperParking::registerShared();
    Registry::registerComponent<StonePicker>("StonePicker");
    StonePicker::registerShared();
    Registry::registerComponent<StoneColloision>("StoneColloision");
    StoneColloision::registerShared();
    Registry::registerComponent<StoneTrigger>("StoneTrigger");
    Slicer::registerShared();
    Pingpong::registerShared();
    Registry::registerComponent<Slicer>("Slicer");
    Registry::registerComponent<Pingpong>("Pingpong");
}

}  // namespace dig
