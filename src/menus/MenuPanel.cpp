/*
 * Switches the component's own object on or off through operations that the scene can call by
 * name.
 */
#include "menus/MenuPanel.h"

#include "platform/engine/game_object.h"

namespace dig {

void MenuPanel::Show() {
    gameObject().setActive(true);
}
void MenuPanel::Hide() {
    gameObject().setActive(false);
}

void MenuPanel::describe(TypeBuilder<MenuPanel>& t) {
    t.op("Show", &MenuPanel::Show).op("Hide", &MenuPanel::Hide);
}

}  // namespace dig
