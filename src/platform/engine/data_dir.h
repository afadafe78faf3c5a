// The player's data directory: $XDG_DATA_HOME/digsite, else ~/.local/share/digsite,
// unless --data-dir names another. Created on first use.
#pragma once

#include <string>

namespace dig {

class DataDir {
  public:
    static const std::string& path();
    static void set(const std::string& dir);
    // Makes sure the folder exists; false (and a log line) when it cannot be made.
    static bool ensure();
};

}  // namespace dig
