// Base of the widgets that take the pointer (Button, Slider). The UI router sends them the
// pointer; a widget that is not interactable, disabled or hidden receives nothing.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/rect.h"

namespace dig {

class Selectable : public Component {
  public:
    bool interactable = true;

    // Shown in the hierarchy, enabled and interactable.
    bool isInteractableNow() const;
    Rect screenRect() const;
    bool isPressed() const { return pressCount_ > 0; }

    // From the router; pointerId is the finger, or -1 for the mouse.
    virtual void pointerDown(int pointerId, Vec2 screenPoint) = 0;
    virtual void pointerDrag(int /*pointerId*/, Vec2 /*screenPoint*/) {}
    // inside: the pointer went up over this widget (a click for a button).
    virtual void pointerUp(int pointerId, Vec2 screenPoint, bool inside) = 0;

  protected:
    int pressCount_ = 0;  // pointers holding it (two fingers on one button)
};

}  // namespace dig
