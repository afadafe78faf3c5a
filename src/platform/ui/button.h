// A push button. Click actions run when a pointer goes down and up on it; press and release
// actions run on the pointer going down and up (hold buttons: see EventBinding "hold").
#pragma once

#include "platform/engine/reflection.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace dig {

class Button : public Selectable {
  public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    // Runs the click actions as a press and release on it would (when interactable and shown).
    // Returns whether it ran.
    bool click();

    void pointerDown(int pointerId, Vec2 p) override;
    void pointerUp(int pointerId, Vec2 p, bool inside) override;
    void onDisable() override;

    static void describe(TypeBuilder<Button>& t);
};

}  // namespace dig
