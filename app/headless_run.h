// Plays the game without a window: fixed 1/60 s frames, progress printed as it goes.
#pragma once

#include "app_options.h"

namespace dig {
int runHeadless(const AppOptions& options);
}  // namespace dig
