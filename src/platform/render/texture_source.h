// Pixels the 2D overlay draws from (font atlases, sprites), kept on the CPU side; the window
// renderer uploads each one when it first sees it or when its version changes.
#pragma once

#include <cstdint>
#include <vector>

namespace dig {

struct TextureSource {
    int width = 0, height = 0;
    int channels = 4;             // 1: coverage (fonts), 4: RGBA
    std::vector<uint8_t> pixels;  // rows bottom to top
    unsigned version = 1;
    bool smooth = true;
};

}  // namespace dig
