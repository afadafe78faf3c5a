// A screen-space overlay canvas: the root of a tree of widgets drawn over the 3D view. Higher
// sortingOrder draws on top and receives the pointer first; within a canvas, later objects
// in the hierarchy draw over earlier ones. With scaleWithScreenSize the canvas works in units
// of its reference resolution and scales to the screen: log-interpolated between fitting the
// width and fitting the height by matchWidthOrHeight (0 width, 1 height).
// A canvas under another canvas is a nested canvas: it lays out like a plain widget but
// sorts its subtree by its own sortingOrder.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class Canvas : public Component {
  public:
    int sortingOrder = 0;
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{800, 480};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // used when not scaling with the screen

    // Pixels per canvas unit for the current screen.
    float effectiveScale() const;
    bool isRootCanvas() const;

    static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace dig
