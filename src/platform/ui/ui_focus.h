// The pad's way through the canvases: the D-pad moves a focus between the buttons and sliders
// a click could reach now (shown, interactable, not covered by a dialog), A presses the
// focused button, and left and right move a focused slider by a twentieth of its range. The
// first press of the D-pad focuses the biggest of them (PLAY on the main menu, the dialog's
// main answer). The focus shows as a yellow frame round the widget, drawn over the canvases.
// The router runs it after the pointer, once per frame.
#pragma once

#include "platform/ui/rect.h"

namespace dig {

class Selectable;

class UiFocus {
  public:
    static Selectable* focused();  // null when nothing has the focus (or it went away)
    static void setFocused(Selectable* s);
    // The D-pad and A of this frame (the router's beforeUpdate).
    static void step();
    // Whether a frame is drawn, and where (screen pixels, origin bottom-left).
    static bool frame(Rect& rect);
    static void clear();
};

}  // namespace dig
