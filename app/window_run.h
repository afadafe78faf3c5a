// Plays the game in a window: real frame time, vsync, input and sound; --frames and
// --screenshot for pictures of a scene.
#pragma once

#include "app_options.h"

namespace dig {

// Whether this run should open a window; when it cannot, prints why (one line) and says no.
bool windowWanted(const AppOptions& options);
// Opens the window and plays; when the window cannot open, prints why and returns -1 so the
// caller can fall back to the headless run.
int runWindow(const AppOptions& options);

}  // namespace dig
