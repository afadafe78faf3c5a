#include "menus/LevelSelection.h"
#include "menus/MissionSelection.h"
#include "menus/TitleScreen.h"
#include "menus/module.h"
#include "platform/engine/reflection.h"

namespace dig {

void registerMenusModule() {
    Registry::registerComponent<TitleScreen>("TitleScreen");
    MissionSelection::registerShared();
    LevelSelection::registerShared();
}

}  // namespace dig
