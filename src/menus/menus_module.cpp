#include "menus/TitleScreen.h"
#include "menus/module.h"
#include "platform/engine/reflection.h"

namespace dig {

// The menus' shared flags (`MissionSelection.MissionSelect`, ...) are declared in state/.
void registerMenusModule() {
    Registry::registerComponent<TitleScreen>("TitleScreen");
}

}  // namespace dig
