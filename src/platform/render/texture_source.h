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

    // Whether the middle of the picture (from `border` to 1 - border across and up, as a
    // 9-sliced panel stretches it) is one colour, and which: the overlay draws such a middle as
    // a plain rectangle, without reading the picture for every pixel. Worked out once per
    // version and border.
    bool plainMiddle(float border, uint8_t rgba[4]) const;

  private:
    mutable unsigned middleVersion_ = 0;
    mutable float middleBorder_ = -1;
    mutable bool middlePlain_ = false;
    mutable uint8_t middle_[4] = {0, 0, 0, 0};
};

}  // namespace dig
