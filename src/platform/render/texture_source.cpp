/*
 * Answers whether the stretched middle of a picture is a single colour, by comparing its texels
 * with the first one. The answer is cached in the mutable fields, so repeated calls cost two
 * comparisons.
 */
#include "platform/render/texture_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dig {

bool TextureSource::plainMiddle(float border, uint8_t rgba[4]) const {
    // Changed pixels are noticed only through `version`; without raising it the old answer stays.
    if (middleVersion_ != version || middleBorder_ != border) {
        middleVersion_ = version;
        middleBorder_ = border;
        middlePlain_ = false;
        if (channels == 4 && width > 0 && height > 0 && border > 0 && border < 0.5f &&
            pixels.size() >= static_cast<size_t>(width * height * 4)) {
            // Every texel a filtered sample of the middle can reach, half a texel beyond it.
            auto span = [&](int size, int& lo, int& hi) {
                // Texel centres lie at half positions, hence the -0.5. With size 32 and border
                // 0.25 the span is floor(7.5) = 7 to ceil(23.5) = 24.
                lo = std::max(0, static_cast<int>(std::floor(border * size - 0.5f)));
                hi = std::min(size - 1, static_cast<int>(std::ceil((1 - border) * size - 0.5f)));
            };
            int x0, x1, y0, y1;
            span(width, x0, x1);
            span(height, y0, y1);
            const uint8_t* first = &pixels[static_cast<size_t>(y0 * width + x0) * 4];
            bool plain = true;
            for (int y = y0; y <= y1 && plain; ++y)
                for (int x = x0; x <= x1 && plain; ++x)
                    plain =
                        std::memcmp(&pixels[static_cast<size_t>(y * width + x) * 4], first, 4) == 0;
            middlePlain_ = plain;
            std::memcpy(middle_, first, 4);
        }
    }
    // When the answer is false, `rgba` is left untouched.
    if (middlePlain_) std::memcpy(rgba, middle_, 4);
    return middlePlain_;
}

}  // namespace dig
