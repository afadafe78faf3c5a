#include "menus/MissionSelection.h"

#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"

namespace dig {

int MissionSelection::MissionSelect = 0;

void MissionSelection::registerShared() {
    Registry::staticField("MissionSelection", "MissionSelect", &MissionSelection::MissionSelect);
    ResetRegistry::add("MissionSelection", [] { MissionSelect = 0; });
}

}  // namespace dig
