// Debug lines in world space, drawn over the scene by the window renderer (nothing headless).
// A line lasts one frame, or `seconds` of real time.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace dig {

struct DebugLine {
    Vec3 a, b;
    Color color;
    double until;  // real time it disappears after
};

class DebugDraw {
  public:
    static void line(Vec3 a, Vec3 b, Color color = {1, 0, 0, 1}, float seconds = 0);
    static void ray(Vec3 origin, Vec3 direction, Color color = {1, 0, 0, 1}, float seconds = 0);
    static void box(Vec3 center, Vec3 size, Color color = {1, 0, 0, 1}, float seconds = 0);
    static const std::vector<DebugLine>& lines();
    // Called once per drawn frame: lines whose time has passed go.
    static void expire(double now);
    static void clear();
};

}  // namespace dig
