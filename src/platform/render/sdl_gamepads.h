// The pads through SDL's game-controller API: pads plugged in before or during the run are
// opened (and closed when pulled out), their buttons and axes go to Gamepad, and Gamepad's
// rumble reaches them. The game window starts it; a test can start it without a window (the
// SDL virtual joystick stands in for a pad).
#pragma once

#include <string>

namespace dig {

class SdlGamepads {
  public:
    // Starts SDL's game-controller system; false (and why) when it does not start.
    static bool start(std::string& why);
    // Takes the pad events that arrived off SDL's queue and feeds them to Gamepad. The window
    // calls it before its own event loop.
    static void pump();
    // One event of the window's own loop (an SDL_Event): the pad events are handled here.
    static void handleEvent(const void* sdlEvent);
    static void stop();
    static bool started();
};

}  // namespace dig
