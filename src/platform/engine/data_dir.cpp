/*
 * Keeps one folder path for the whole process, worked out on first use; a later set replaces it,
 * and ensure makes whichever folder is current.
 */
#include "platform/engine/data_dir.h"

#include "platform/engine/internal/user_dir.h"

namespace dig {
namespace {
std::string& dir() {
    static std::string d =
        user_dir::resolve("XDG_DATA_HOME", "/.local/share/digsite", "./digsite-data");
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
    return user_dir::ensure(dir(), "data");
}

}  // namespace dig
