#include "platform/engine/content_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dig {
namespace fs = std::filesystem;
namespace {
// An installed game keeps its content at a fixed place relative to its program
// (DIGSITE_CONTENT_FROM_BIN, "../share/digsite/content" for the usual layout), so a package
// unpacked or installed anywhere finds its own; a program in a build tree has none there and
// reads the source tree's. DIGSITE_CONTENT overrides both.
std::string installedContent() {
#ifdef DIGSITE_CONTENT_FROM_BIN
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    const fs::path dir = (exe.parent_path() / DIGSITE_CONTENT_FROM_BIN).lexically_normal();
    if (fs::is_regular_file(dir / "scenes" / "build.json", ec)) return dir.string();
#endif
    return {};
}

std::string& rootDir() {
    static std::string r = [] {
        if (const char* env = std::getenv("DIGSITE_CONTENT")) return std::string(env);
        std::string installed = installedContent();
        if (!installed.empty()) return installed;
        return std::string(DIGSITE_CONTENT_DIR);
    }();
    return r;
}
}  // namespace

bool ContentFiles::isSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    fs::path p(name);
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ContentFiles::read(const std::string& name) {
    if (!isSafeName(name)) return std::nullopt;
    std::ifstream in(fs::path(rootDir()) / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool ContentFiles::exists(const std::string& name) {
    if (!isSafeName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(rootDir()) / name, ec);
}

std::vector<std::string> ContentFiles::list(const std::string& folder) {
    std::vector<std::string> out;
    if (!folder.empty() && !isSafeName(folder)) return out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(fs::path(rootDir()) / folder, ec))
        if (e.is_regular_file()) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

void ContentFiles::setRoot(const std::string& dir) {
    rootDir() = dir;
}
const std::string& ContentFiles::root() {
    return rootDir();
}

}  // namespace dig
