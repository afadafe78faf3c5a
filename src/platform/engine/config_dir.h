// The player's settings directory: $XDG_CONFIG_HOME/digsite, else ~/.config/digsite, unless
// --config-dir names another. The settings live apart from the saved progress (DataDir), so
// resetting one never touches the other.
#pragma once

#include <string>

namespace dig {

class ConfigDir {
  public:
    static const std::string& path();
    static void set(const std::string& dir);
    // Makes sure the folder exists; false (and a log line) when it cannot be made.
    static bool ensure();
};

}  // namespace dig
