/*
 * Keeps one shared list of timed lines: shapes are broken down into lines as they are added, and
 * `expire` drops the old ones.
 */
#include "platform/render/debug_draw.h"

#include <algorithm>

#include "platform/engine/game_time.h"

namespace dig {
namespace {
std::vector<DebugLine>& store() {
    static std::vector<DebugLine> l;
    return l;
}
}  // namespace

void DebugDraw::line(Vec3 a, Vec3 b, Color c, float seconds) {
    // With `seconds` at 0 the line ends at the present time, so the first `expire` with a later
    // time removes it.
    store().push_back({a, b, c, Time::realtimeSinceStartup() + seconds});
}

void DebugDraw::ray(Vec3 o, Vec3 d, Color c, float seconds) {
    line(o, o + d, c, seconds);
}

void DebugDraw::box(Vec3 c, Vec3 s, Color col, float seconds) {
    Vec3 h = s * 0.5f;
    Vec3 p[8];
    // Each bit of the index picks a side on one axis: corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        p[i] = c + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    // Corners joined by an edge differ in one bit: four edges along x, then y, then z.
    const int e[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                          {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (auto& k : e)
        line(p[k[0]], p[k[1]], col, seconds);
}

const std::vector<DebugLine>& DebugDraw::lines() {
    return store();
}

void DebugDraw::expire(double now) {
    auto& l = store();
    l.erase(std::remove_if(l.begin(), l.end(), [now](const DebugLine& d) { return d.until < now; }),
            l.end());
}

void DebugDraw::clear() {
    store().clear();
}

}  // namespace dig
