#include "level/TankSelection.h"

#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"

namespace dig {

int TankSelection::TankSelectCount = 0;

void TankSelection::registerShared() {
    Registry::staticField("TankSelection", "TankSelectCount", &TankSelection::TankSelectCount);
    ResetRegistry::add("TankSelection", [] { TankSelectCount = 0; });
}

}  // namespace dig
