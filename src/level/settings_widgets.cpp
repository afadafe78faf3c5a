/*
 * Builds a button from an object, a picture and a text child, and finds that text again later.
 */
#include "level/settings_widgets.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace dig::ui {

Button* button(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
               const std::string& label, Color color, int fontSize, std::function<void()> onClick) {
    GameObject* o = at(parent, name, anchor, pos, size);
    image(o, color, "gen:rounded");
    auto* b = o->addComponent<Button>();
    // An empty handler is not added, since calling an empty std::function throws.
    if (onClick) b->onClick.addListener(std::move(onClick));
    // labelOf() finds this child by the name "Label", so both must change together.
    text(fill(o, "Label"), label, fontSize, {1, 1, 1, 1}, TextAnchor::MiddleCenter, true);
    return b;
}

// Null when the object, the child or its Text is missing.
Text* labelOf(GameObject* buttonObject) {
    Transform* t = buttonObject ? buttonObject->transform().find("Label") : nullptr;
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

}  // namespace dig::ui
