#include "level/PlayerSelection.h"

#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"

namespace dig {

int PlayerSelection::SelectCount = 0;

void PlayerSelection::registerShared() {
    Registry::staticField("PlayerSelection", "SelectCount", &PlayerSelection::SelectCount);
    ResetRegistry::add("PlayerSelection", [] { SelectCount = 0; });
}

}  // namespace dig
