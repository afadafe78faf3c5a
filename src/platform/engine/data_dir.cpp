#include "platform/engine/data_dir.h"

#include <cstdlib>
#include <filesystem>

#include "platform/engine/log.h"

namespace dig {
namespace {
std::string& dir() {
    static std::string d = [] {
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            return std::string(x) + "/digsite";
        if (const char* h = std::getenv("HOME"); h && *h)
            return std::string(h) + "/.local/share/digsite";
        return std::string("./digsite-data");
    }();
    return d;
}
}  // namespace

const std::string& DataDir::path() {
    return dir();
}
void DataDir::set(const std::string& d) {
    dir() = d;
}
bool DataDir::ensure() {
    std::error_code ec;
    std::filesystem::create_directories(dir(), ec);
    if (ec) {
        Log::error("data directory " + dir() + " cannot be made: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace dig
