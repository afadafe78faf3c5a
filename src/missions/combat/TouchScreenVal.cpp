/*
 * Places a touch rectangle on the screen, reads drags inside it and draws a knob.
 * OnDragDirection() returns the drag and records the finger's place and the pressed state, which
 * Draw() then shows. Draw() starts with Refresh(), which lets go on an ended touch and calls
 * Initial() to fit the area to the current screen.
 */
#include "missions/combat/TouchScreenVal.h"

#include "platform/engine/screen.h"
#include "platform/ui/gui.h"

namespace dig {

void TouchScreenVal::Initial() {
    const int W = Screen::width();
    const int H = Screen::height();
    const float w2 = static_cast<float>(W / 2);
    const float h2 = static_cast<float>(H / 2);
    const float w = ButtonArea.width;
    const float h = ButtonArea.height;
    // Left and top anchors leave these at 0. On a 1280 by 720 screen a 200 by 100 area gets 540
    // and 310 in the middle, and 1080 and 620 at the bottom right.
    float dx = 0, dy = 0;
    switch (Position) {
        case TouchPosition::Top:
            dx = w2 - w * 0.5f;
            break;
        case TouchPosition::Middle:
            dx = w2 - w * 0.5f;
            dy = h2 - h * 0.5f;
            break;
        case TouchPosition::Bottom:
            dx = w2 - w * 0.5f;
            dy = static_cast<float>(H) - h;
            break;
        case TouchPosition::TopLeft:
            break;
        case TouchPosition::TopRight:
            dx = static_cast<float>(W) - w;
            break;
        case TouchPosition::MiddleLeft:
            dy = h2 - h * 0.5f;
            break;
        case TouchPosition::MiddleRight:
            dx = static_cast<float>(W) - w;
            dy = h2 - h * 0.5f;
            break;
        case TouchPosition::BottomLeft:
            dy = static_cast<float>(H) - h;
            break;
        case TouchPosition::BottomRight:
            dx = static_cast<float>(W) - w;
            dy = static_cast<float>(H) - h;
            break;
        // The reflected property casts a plain int to the enum, so a value outside the nine names
        // can arrive here.
        default:
            buttonPositionInitial = AreaTouch.center();
            return;  // unknown anchor: kept
    }
    AreaTouch = Rect(ButtonArea.x + dx, ButtonArea.y + dy, w, h);
    buttonPositionInitial = AreaTouch.center();
}

Vec2 TouchScreenVal::OnDragDirection(bool fixdrag) {
    return OnDragDirection(fixdrag, currentTouches());
}

Vec2 TouchScreenVal::OnDragDirection(bool fixdrag, const std::vector<Touch>& touches) {
    // The knob rests at the centre unless a touch inside the area moves it below.
    buttonPosition = buttonPositionInitial;
    Vec2 result{0, 0};
    const float H = static_cast<float>(Screen::height());
    for (const Touch& t : touches) {
        // Touch positions count y from the bottom: at a height of 720, a y of 700 becomes 20.
        const Vec2 point{t.position.x, H - t.position.y};
        if (!AreaTouch.contains(point)) continue;
        if (t.phase == TouchPhase::Began) {
            // A new touch puts the reference under the finger and leaves the result alone, so the
            // distance from the previous touch does not show up as a jump.
            controllerPositionNext = controllerPositionTemp = point;
        } else {
            controllerPositionNext = point;
            // With `fixdrag`, a finger resting 40 pixels from the reference gives 40, then 20,
            // then 10.
            result = point - controllerPositionTemp;
            if (fixdrag)
                controllerPositionTemp =
                    controllerPositionTemp + (point - controllerPositionTemp) * 0.5f;
        }
        buttonPosition = controllerPositionNext;
        IsPressed = true;
    }
    return result;
}

void TouchScreenVal::Refresh(const std::vector<Touch>& touches) {
    // OnDragDirection() sets the flag even for a touch that is ending, so this must come after it
    // in the frame for the release to hold.
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) IsPressed = false;
    Initial();
}

void TouchScreenVal::Draw() {
    Refresh(currentTouches());
    if (ImgBG) GUI::drawTexture(AreaTouch, ImgBG);
    if (ImgButton) {
        float side = AreaTouch.width * 0.5f * (IsPressed ? 1.5f : 1.0f);
        GUI::drawTexture(
            Rect(buttonPosition.x - side * 0.5f, buttonPosition.y - side * 0.5f, side, side),
            ImgButton);
    }
}

std::vector<Touch> TouchScreenVal::currentTouches() {
    // The mouse stands in only without touch support; a touch device with no fingers down returns
    // its own empty list.
    if (Input::touchCount() > 0 || Input::touchSupported()) return Input::touches();
    std::vector<Touch> out;
    Touch mouse;
    mouse.fingerId = 0;
    mouse.position = Input::mousePosition();
    // Press and release are tested before held, so the first frame reports Began even if the
    // button also counts as held.
    if (Input::getMouseButtonDown(0))
        mouse.phase = TouchPhase::Began;
    else if (Input::getMouseButtonUp(0))
        mouse.phase = TouchPhase::Ended;
    else if (Input::getMouseButton(0))
        mouse.phase = TouchPhase::Moved;
    else
        return out;
    out.push_back(mouse);
    return out;
}

}  // namespace dig
