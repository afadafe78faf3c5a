// A screen rectangle in pixels: x, y is the lower-left corner for canvas widgets (screen
// origin bottom-left) and the upper-left corner for immediate-mode GUI rectangles (GUI
// origin top-left, as the GUI pass is written).
#pragma once

#include "platform/engine/math.h"

namespace dig {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool operator==(const Rect&) const = default;
};

}  // namespace dig
