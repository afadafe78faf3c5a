// Plays the game without a window: fixed 1/60 s frames, progress printed as it goes.
#pragma once

#include "app_options.h"

#include <functional>
#include <string>

namespace dig {
int runHeadless(const AppOptions& options);
// The scenario file to play by itself (--autoplay FILE, or the packaged demo round for a plain
// run), or "" for none.
std::string autoplayFile(const AppOptions& options);
// Plays a scenario file as a demo, printing each step; frameFn runs one frame (empty: headless).
int runAutoplay(const std::string& file, const std::function<void(float)>& frameFn);
}  // namespace dig
