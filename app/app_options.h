// Command-line options of the digsite executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dig {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool touch = false;
    bool windowed = false;
    bool fullscreen = false;
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --size: the window settings' size does not count for this run
    std::string scene;       // empty: build position 0
    long frames = -1;        // -1: until quit (window) or a short demo (headless)
    std::string dataDir;
    std::string configDir;  // empty: $XDG_CONFIG_HOME/digsite
    unsigned long long seed = 1;
    bool seedGiven = false;
    std::vector<std::string> scenarios;
    std::string screenshot;
    std::string autoplay;  // a scenario file played in the window
};

// Parses argv; on a bad option returns nullopt and fills error with one line.
std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace dig
