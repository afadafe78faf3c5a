#include "platform/engine/config_dir.h"

#include <cstdlib>
#include <filesystem>

#include "platform/engine/log.h"

namespace dig {
namespace {
std::string& dir() {
    static std::string d = [] {
        if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
            return std::string(x) + "/digsite";
        if (const char* h = std::getenv("HOME"); h && *h)
            return std::string(h) + "/.config/digsite";
        return std::string("./digsite-config");
    }();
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
    std::error_code ec;
    std::filesystem::create_directories(dir(), ec);
    if (ec) {
        Log::error("settings directory " + dir() + " cannot be made: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace dig
