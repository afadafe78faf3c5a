/*
 * Copies text_to_show into the text component at each enable, so a changed message appears the
 * next time; an empty reference is skipped.
 */
#include "menus/PopUp.h"

#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

namespace dig {

void PopUp::onEnable() {
    if (GameObject* panel = pop_up_panel.get()) panel->setActive(true);
    if (Text* t = pop_up_text.get()) t->text = text_to_show;
}

void PopUp::describe(TypeBuilder<PopUp>& t) {
    t.field("pop_up_panel", &PopUp::pop_up_panel)
        .field("text_to_show", &PopUp::text_to_show)
        .field("pop_up_text", &PopUp::pop_up_text);
}

}  // namespace dig
