// The layout rectangle of a canvas widget: anchors (fractions of the
// parent's rectangle, min and max), a pivot (fraction of the own rectangle), the pivot's
// offset from the anchors and the size beyond the anchors, both in canvas units (pixels of
// the canvas's reference resolution, 800x480 by default). The object's local scale scales
// the rectangle about its pivot, so tweens can pulse widgets.
//
// An object under a canvas without a RectTransform fills its parent's rectangle.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/ui/rect.h"

namespace dig {

class Canvas;

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Where the rectangle is on the screen now, in pixels (origin bottom-left).
    Rect screenRect() const;
    // The rectangle's size in canvas units.
    Vec2 size() const;

    static void describe(TypeBuilder<RectTransform>& t);
};

// Layout of any object under a canvas (with or without a RectTransform).
// The canvas's own rectangle is the whole screen. Objects outside any canvas get an empty rect.
Rect screenRectOf(const GameObject& obj);
// Pixels per canvas unit at this object (canvas scale times the scales above it).
float pixelScaleOf(const GameObject& obj);
// The root canvas the object draws in, or null.
Canvas* canvasOf(const GameObject& obj);

}  // namespace dig
