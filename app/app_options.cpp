#include "app_options.h"

#include <cstdlib>

namespace dig {

const char* usageText() {
    return "Usage: digsite [options]\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "  --headless             run without a window (null renderer, silent sound)\n"
           "  --scene NAME           start in scene NAME instead of build position 0\n"
           "  --frames N             stop after N frames\n"
           "  --data-dir DIR         keep saved progress in DIR\n"
           "  --seed N               seed the random generator\n"
           "  --scenario FILE...     run scenario files headless and report\n"
           "  --touch                act as a touch device (the mouse is one finger)\n"
           "  --windowed | --fullscreen | --size WxH   window mode and size\n"
           "  --screenshot FILE.png  write a picture after the last frame (with --frames)\n"
           "  --autoplay FILE        play a scenario file by itself, printing each step\n";
}

static bool parseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = v;
    return true;
}

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error) {
    AppOptions o;
    auto need = [&](int& i, const std::string& opt) -> const char* {
        if (i + 1 >= argc) {
            error = opt + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--touch")
            o.touch = true;
        else if (a == "--windowed")
            o.windowed = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--scene") {
            auto v = need(i, a);
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (a == "--frames") {
            auto v = need(i, a);
            long n;
            if (!v || !parseLong(v, n) || n < 0) {
                if (error.empty()) error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            auto v = need(i, a);
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--seed") {
            auto v = need(i, a);
            long n;
            if (!v || !parseLong(v, n) || n < 0) {
                if (error.empty()) error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(n);
            o.seedGiven = true;
        } else if (a == "--size") {
            auto v = need(i, a);
            if (!v) return std::nullopt;
            std::string s = v;
            size_t x = s.find('x');
            long w, h;
            if (x == std::string::npos || !parseLong(s.substr(0, x), w) ||
                !parseLong(s.substr(x + 1), h) || w < 64 || h < 64) {
                error = "--size needs WIDTHxHEIGHT, at least 64x64";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--screenshot") {
            auto v = need(i, a);
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--autoplay") {
            auto v = need(i, a);
            if (!v) return std::nullopt;
            o.autoplay = v;
        } else if (a == "--scenario") {
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0)
                o.scenarios.push_back(argv[++i]);
            if (o.scenarios.empty()) {
                error = "--scenario needs at least one file";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a + " (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace dig
