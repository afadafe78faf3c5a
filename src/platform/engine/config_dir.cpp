/*
 * Resolves the settings folder on first use and keeps it in one string, which set() replaces;
 * ensure() works on whatever it holds then.
 */
#include "platform/engine/config_dir.h"

#include "platform/engine/internal/user_dir.h"

namespace dig {
namespace {
std::string& dir() {
    static std::string d =
        user_dir::resolve("XDG_CONFIG_HOME", "/.config/digsite", "./digsite-config");
    return d;
}
}  // namespace

const std::string& ConfigDir::path() {
    return dir();
}
void ConfigDir::set(const std::string& d) {
    dir() = d;
}
bool ConfigDir::ensure() {
    return user_dir::ensure(dir(), "settings");
}

}  // namespace dig
