// The aim's touch area: a screen rectangle anchored to one of nine places of the screen, in
// which a finger's drag is read (the reference point chases the finger, or stays where the
// touch began) and a knob is drawn where the finger is. A plain value owned by the aim
// controller. Rectangles are in screen pixels with the origin at the top left.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/input/input.h"
#include "platform/ui/rect.h"
#include "platform/ui/texture.h"

namespace dig {

enum class TouchPosition {
    Top = 0,
    Middle = 1,
    Bottom = 2,
    TopLeft = 3,
    TopRight = 4,
    MiddleLeft = 5,
    MiddleRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

class TouchScreenVal {
  public:
    TouchPosition Position = TouchPosition::Middle;
    Rect ButtonArea;  // offset from the anchor and size
    Rect AreaTouch;   // where the area is on the screen now
    Vec2 controllerPositionTemp;
    Vec2 controllerPositionNext;
    Texture ImgBG;
    Texture ImgButton;
    bool IsPressed = false;
    Vec2 buttonPosition;
    Vec2 buttonPositionInitial;

    TouchScreenVal() { Initial(); }

    // Places the area from the anchor and ButtonArea on the current screen size.
    void Initial();
    // Once a frame: the drag of the last touch inside the area, (0, 0) without one. With
    // `fixdrag` the reference point moves halfway to the finger each frame, so a finger held
    // still gives a motion that dies away; without, the offset from where the touch began.
    Vec2 OnDragDirection(bool fixdrag);
    Vec2 OnDragDirection(bool fixdrag, const std::vector<Touch>& touches);
    // In the GUI pass: the refresh, then the backdrop and the knob.
    void Draw();
    // The refresh at the start of Draw: an ended touch lets go; the area follows the screen.
    void Refresh(const std::vector<Touch>& touches);

    // The touches the area reads: the device's, or on a desktop without touches the mouse's
    // primary button as finger 0.
    static std::vector<Touch> currentTouches();
};

}  // namespace dig
