// How a run starts, the same for the window and the headless loop: the scenario file it plays
// by itself, or the first scene it loads.
#pragma once

#include <functional>
#include <string>

#include "app_options.h"

namespace dig {

// The scenario file to play by itself (--autoplay FILE, or the packaged demo round for a plain
// run), or "" for none.
std::string autoplayFile(const AppOptions& options);
// Plays a scenario file as a demo, printing each step; frameFn runs one frame (empty: headless).
int runAutoplay(const std::string& file, const std::function<void(float)>& frameFn);
// Loads --scene, or else the first scene of the build list, and returns its name; "" when it
// does not load (the reason is printed or logged).
std::string loadFirstScene(const AppOptions& options);
// The game went to the background (the window lost focus or was minimised) or came back: a
// level pauses itself, and what is waiting of the progress and the settings is saved now.
void applicationToBackground();
void applicationToFront();

}  // namespace dig
