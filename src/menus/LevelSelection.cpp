#include "menus/LevelSelection.h"

#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"

namespace dig {

int LevelSelection::LevelSelect = 0;

void LevelSelection::registerShared() {
    Registry::staticField("LevelSelection", "LevelSelect", &LevelSelection::LevelSelect);
    ResetRegistry::add("LevelSelection", [] { LevelSelect = 0; });
}

}  // namespace dig
