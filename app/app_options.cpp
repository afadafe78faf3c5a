/*
 * Turns argv into an AppOptions in one pass from left to right, then checks what the options mean
 * together. Two small helpers inside parseOptions fetch an option's value and move the loop index
 * past it. A problem is reported by filling the caller's error with one line and returning
 * nullopt. That error text also serves as a flag: some branches write their own message only while
 * it is still empty, so the caller should pass in an empty string. The disk is only asked about
 * paths here; no directory is made.
 */
#include "app_options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace dig {

// The list is kept by hand beside parseOptions: an option added to one has to be added to the
// other.
const char* usageText() {
    return "Usage: digsite [options]\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "  --headless             run without a window (null renderer, silent sound)\n"
           "  --scene NAME           start in scene NAME instead of build position 0\n"
           "  --frames N             stop after N frames (0 to 1000000000)\n"
           "  --data-dir DIR         keep saved progress in DIR\n"
           "  --config-dir DIR       keep the settings (settings.json) in DIR\n"
           "  --seed N               seed the random generator\n"
           "  --scenario FILE...     run scenario files headless and report\n"
           "  --touch                act as a touch device (the mouse is one finger)\n"
           "  --windowed | --fullscreen | --size WxH   window mode and size (64x64 to "
           "16384x16384)\n"
           "  --screenshot FILE.png  write a picture after the last frame (with --frames)\n"
           "  --autoplay FILE        play a scenario file by itself, printing each step\n";
}

// Decimal digits only (no sign, blanks or "0x"), and no larger than `max`.
static bool parseWhole(const std::string& s, unsigned long long max, unsigned long long& out) {
    // ULLONG_MAX, 18446744073709551615, has 20 digits, so a longer text is refused without being
    // converted. Twenty digits can still be too many, such as twenty nines, and that is left to
    // the ERANGE test below.
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // strtoull sets errno on overflow but never clears it, so an ERANGE left by an earlier call
    // would refuse a good number.
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v > max) return false;
    // Written on success only; callers leave their variable unset and read it only after true.
    out = v;
    return true;
}

// The longest run a --frames asks for: about 190 days of 1/60 s frames.
constexpr unsigned long long kMaxFrames = 1'000'000'000;
// Larger than any display or GL framebuffer the game can open.
constexpr unsigned long long kMaxSide = 16384;

// What the options mean together, and where they point on disk.
static bool checkOptions(const AppOptions& o, std::string& error) {
    if (o.windowed && o.fullscreen) {
        error = "--windowed and --fullscreen cannot both be given";
        return false;
    }
    // A directory that is not there yet is made at start; a file, or a path through a file,
    // can never be one.
    for (auto [opt, dir] : {std::pair<const char*, const std::string*>{"--data-dir", &o.dataDir},
                            {"--config-dir", &o.configDir}}) {
        // Empty means the option was not given, since parseOptions refuses an empty value for
        // either.
        if (dir->empty()) continue;
        std::error_code ec;
        // The form with an error code does not throw for a path it cannot look at. It follows
        // links, so a link to a directory passes.
        auto st = std::filesystem::status(*dir, ec);
        if (std::filesystem::exists(st) && !std::filesystem::is_directory(st)) {
            error = std::string(opt) + " " + *dir + " is not a directory";
            return false;
        }
        // A path through a file does not exist either, but on Linux it comes with "not a
        // directory" instead of "no such file", so it is refused here along with paths that may
        // not be read.
        if (ec && ec != std::errc::no_such_file_or_directory) {
            error = std::string(opt) + " " + *dir + " cannot be used (" + ec.message() + ")";
            return false;
        }
    }
    return true;
}

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error) {
    AppOptions o;
    auto need = [&](int& i, const std::string& opt) -> const char* {
        // The value is taken as it stands, even when it looks like an option: "--scene --headless"
        // asks for a scene named "--headless". Since i is a reference, the main loop goes on after
        // the value.
        if (i + 1 >= argc) {
            error = opt + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    // A name or a path: an empty one would silently mean "the default" or "here".
    auto needText = [&](int& i, const std::string& opt, const char* what) -> const char* {
        // When v is null, need has already written the error, so null is passed on without another
        // message.
        const char* v = need(i, opt);
        if (v && !*v) {
            error = opt + " needs " + what + ", not an empty text";
            return nullptr;
        }
        return v;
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
            auto v = needText(i, a, "a scene name");
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (a == "--frames") {
            auto v = need(i, a);
            unsigned long long n;
            if (!v || !parseWhole(v, kMaxFrames, n)) {
                // A missing value has its own message from need by now; this one is for a value
                // that is there but does not parse.
                if (error.empty())
                    error = "--frames needs a whole number of frames from 0 to " +
                            std::to_string(kMaxFrames);
                return std::nullopt;
            }
            // kMaxFrames is below 2^31, so the cast fits even where long has 32 bits.
            o.frames = static_cast<long>(n);
        } else if (a == "--data-dir") {
            auto v = needText(i, a, "a directory");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--config-dir") {
            auto v = needText(i, a, "a directory");
            if (!v) return std::nullopt;
            o.configDir = v;
        } else if (a == "--seed") {
            auto v = need(i, a);
            unsigned long long n;
            if (!v || !parseWhole(v, ULLONG_MAX, n)) {
                if (error.empty())
                    error = "--seed needs a whole number from 0 to " + std::to_string(ULLONG_MAX);
                return std::nullopt;
            }
            o.seed = n;
            // Tells "--seed 1" apart from no --seed at all, as both leave the seed at 1.
            o.seedGiven = true;
        } else if (a == "--size") {
            auto v = need(i, a);
            if (!v) return std::nullopt;
            std::string s = v;
            size_t x = s.find('x');
            unsigned long long w, h;
            // "800x600" splits into 800 and 600. "800x600x2" leaves "600x2" for the height, which
            // is not all digits, and "x600" leaves an empty width; both are refused. The order of
            // the tests matters: w and h are read only once both have parsed.
            if (x == std::string::npos || !parseWhole(s.substr(0, x), kMaxSide, w) ||
                !parseWhole(s.substr(x + 1), kMaxSide, h) || w < 64 || h < 64) {
                error = "--size needs WIDTHxHEIGHT, from 64x64 to " + std::to_string(kMaxSide) +
                        "x" + std::to_string(kMaxSide);
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.sizeGiven = true;
        } else if (a == "--screenshot") {
            auto v = needText(i, a, "a file name");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--autoplay") {
            auto v = needText(i, a, "a scenario file");
            if (!v) return std::nullopt;
            o.autoplay = v;
        } else if (a == "--scenario") {
            // Takes words up to the next one that starts with "--", so "--scenario a.scn b.scn
            // --seed 3" gives two files. A later --scenario adds to the same list.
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
    // Done after the loop so that a conflict is found whichever option came first.
    if (!checkOptions(o, error)) return std::nullopt;
    return o;
}

}  // namespace dig
