/*
 * Turns pointer events into the button's own actions and the object's EventBindings, in that order
 * for each event. The pointers held down are counted, so several fingers make one press: the first
 * down presses, and the last up releases and may click. A click goes through click(), which checks
 * interactability at that moment.
 */
#include "platform/ui/button.h"

#include "platform/engine/game_object.h"
#include "platform/ui/event_binding.h"

namespace dig {

bool Button::click() {
    if (!isInteractableNow()) return false;
    onClick.invoke();
    EventBinding::fireAll(gameObject(), "click");
    return true;
}

void Button::pointerDown(int, Vec2) {
    ++pressCount_;
    if (pressCount_ > 1) return;  // a second finger on a held button changes nothing
    onPress.invoke();
    EventBinding::fireAll(gameObject(), "press");
    EventBinding::fireAll(gameObject(), "hold", true);
}

void Button::pointerUp(int, Vec2, bool inside) {
    if (pressCount_ <= 0) return;
    // With two fingers down the count goes 2, 1, 0: only the last lift releases, and its position
    // alone decides the click.
    if (--pressCount_ > 0) return;
    onRelease.invoke();
    EventBinding::fireAll(gameObject(), "release");
    EventBinding::fireAll(gameObject(), "hold", false);
    if (inside) click();
}

// A button hidden or switched off while held lets go: a hold cannot outlive its button.
void Button::onDisable() {
    if (pressCount_ <= 0) return;
    // Cleared before the actions run, so a pointerUp that comes later returns early, with no
    // second release and no click.
    pressCount_ = 0;
    onRelease.invoke();
    EventBinding::fireAll(gameObject(), "release");
    EventBinding::fireAll(gameObject(), "hold", false);
}

void Button::describe(TypeBuilder<Button>& t) {
    t.property<bool>(
         "enabled", [](Button& b) { return b.enabled(); },
         [](Button& b, const bool& on) { b.setEnabled(on); })
        .property<bool>(
            "interactable", [](Button& b) { return b.interactable; },
            [](Button& b, const bool& on) { b.interactable = on; })
        .template property<bool>("isPressed", [](Button& b) { return b.isPressed(); });
}

}  // namespace dig
