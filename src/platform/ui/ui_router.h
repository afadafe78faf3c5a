// Routes the pointer and touches to canvas widgets once per frame (before update): each
// pointer that goes down goes to the topmost shown element under it (higher canvas
// sortingOrder first, then later in the hierarchy); if that element belongs to an
// interactable Button or Slider (itself or an ancestor), the widget is pressed, else the
// press is swallowed (a panel behind a dialog does not click through). Going up runs the
// release, and the click when the pointer is still over the same widget.
//
// In touch mode each finger is its own pointer (drive with one finger, steer with another);
// the pointer made up from the primary touch is not routed again.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/subsystem.h"
#include "platform/ui/rect.h"

namespace dig {

class Selectable;
class GameObject;
class Canvas;

// One element of a canvas in drawing order.
class Image;
class Text;

struct UiElement {
    GameObject* object;
    Canvas* canvas;                    // the canvas whose order it sorts by
    Rect rect;                         // screen pixels, origin bottom-left
    Image* image = nullptr;            // the object's Image, if any (enabled or not)
    Text* text = nullptr;              // its Text
    Selectable* selectable = nullptr;  // its Button or Slider
    float scale = 1;                   // pixels per canvas unit at this object
};

class UiRouter : public Subsystem {
  public:
    static UiRouter& get();
    const char* subsystemName() const override { return "ui"; }
    void beforeUpdate() override;
    void resetWorld() override;
    void sceneUnloading(Scene& scene) override;

    // Every shown object under a canvas, back to front (what the renderer draws in order).
    static std::vector<UiElement> elementsInDrawOrder();
    // The widget that a pointer at the point would reach: null when nothing interactable is
    // the topmost thing there.
    static Selectable* widgetAt(Vec2 screenPoint);
    // The topmost element under the point that takes the pointer (raycast targets), or null.
    static GameObject* topmostAt(Vec2 screenPoint);
    // Whether the pointer (or any touch) is over a canvas element that takes it.
    static bool pointerOverUi();

    // Pointer events as the routing pass makes them (tests, scenario helpers); pointerId is a
    // finger id, or -1 for the mouse.
    void down(int pointerId, Vec2 p);
    void drag(int pointerId, Vec2 p);
    void up(int pointerId, Vec2 p, bool cancelled);
    void releaseAll();
    // While blocked (a full-screen movie covers the game) no widget takes the pointer; held
    // widgets are let go.
    static void setBlocked(bool blocked);
    static bool blocked();
};

}  // namespace dig
