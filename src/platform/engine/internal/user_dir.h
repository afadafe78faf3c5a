// The player's folders (settings, saved progress): where they are and making them.
#pragma once

#include <string>

namespace dig::user_dir {

// $XDG_VAR/digsite when that variable is set and not empty, else $HOME then `underHome`,
// else `fallback` (relative to the working folder).
std::string resolve(const char* xdgVar, const char* underHome, const char* fallback);

// Makes the folder and those above it; false and the error line "WHAT directory DIR cannot be
// made: REASON" when it cannot be made.
bool ensure(const std::string& dir, const char* what);

}  // namespace dig::user_dir
