/*
 * Picks a per-user directory from the given XDG variable, then HOME, then a fallback, treating an
 * empty variable like an unset one, and creates directories on request, logging a failure.
 */
#include "platform/engine/internal/user_dir.h"

#include <cstdlib>
#include <filesystem>

#include "platform/engine/log.h"

namespace dig::user_dir {

std::string resolve(const char* xdgVar, const char* underHome, const char* fallback) {
    if (const char* x = std::getenv(xdgVar); x && *x) return std::string(x) + "/digsite";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + underHome;
    return fallback;
}

bool ensure(const std::string& dir, const char* what) {
    // A directory that already exists counts as success.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::error(std::string(what) + " directory " + dir + " cannot be made: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace dig::user_dir
