/*
 * Adds the parts that several vehicle meshes share to a MeshBuilder the caller owns and later
 * builds. Each part is put together from boxes, prisms, cylinders and frustums at the coordinates
 * passed in. The builder's current colour is shared state: the track, wheel and cab leave it
 * changed, so callers set their own colour again afterwards, while the ram and pin put the old one
 * back and the segment draws in whatever colour is set.
 */
#include "platform/mesh/internal/vehicle_parts.h"

#include <cmath>

#include "platform/mesh/internal/palette.h"
#include "platform/mesh/internal/procedural_meshes.h"

namespace dig {
using namespace palette;

// The belt is centred on x and z = 0 and stands on y = 0. The sign of x picks the outer face, so
// the frame and rollers of a left track point left.
void addTrack(MeshBuilder& mb, float x, float w, float len, float h, Color frame) {
    const float hl = len * 0.5f, r = h * 0.5f;
    // The belt: a stadium outline around the sprocket and the idler.
    std::vector<Vec2> belt;
    // Each pass adds one point of the front half circle and its mirror at the back, rising from y
    // = 0 to y = h. At i = 4 the angle is 0, giving z = hl and z = -hl.
    for (int i = 0; i <= 8; ++i) {
        float a = -kPi * 0.5f + kPi * static_cast<float>(i) / 8.0f;
        belt.push_back({hl - r + std::cos(a) * r, r + std::sin(a) * r});
        belt.push_back({-hl + r - std::cos(a) * r, r + std::sin(a) * r});
    }
    mb.setColor(kRubber);
    mb.prismX(belt, x - w * 0.5f, x + w * 0.5f);
    // Grousers across the top run give the belt its tread.
    mb.setColor(shade(kRubber, 0.12f));
    for (float z = -hl + r; z <= hl - r; z += 0.28f)
        mb.box({x, h + 0.02f, z}, {w, 0.05f, 0.09f});
    // The side frame, rollers, sprocket and idler on the outer face.
    float side = x > 0 ? 1.0f : -1.0f, fx = x + side * (w * 0.5f + 0.02f);
    mb.setColor(frame);
    mb.prismX({{-hl + r, h * 0.3f},
               {hl - r, h * 0.3f},
               {hl - r * 1.2f, h * 0.78f},
               {-hl + r * 1.2f, h * 0.78f}},
              fx - 0.04f, fx + 0.04f);
    mb.setColor(kDarkSteel);
    // A track 6.4 long gets 9 rollers, each in the middle of an equal share of the straight run.
    // Below 0.7 the count is 0 and the loop, with its division, is skipped.
    int rollers = static_cast<int>(len / 0.7f);
    for (int i = 0; i < rollers; ++i) {
        float z =
            -hl + r + (len - 2 * r) * (static_cast<float>(i) + 0.5f) / static_cast<float>(rollers);
        mb.cylinder({fx - 0.05f, h * 0.2f, z}, {fx + side * 0.06f, h * 0.2f, z}, h * 0.14f, 8);
    }
    for (float z : {-hl + r, hl - r}) {
        mb.cylinder({fx - 0.05f, r, z}, {fx + side * 0.07f, r, z}, r * 0.72f, 10);
        mb.setColor(frame);
        mb.cylinder({fx, r, z}, {fx + side * 0.1f, r, z}, r * 0.3f, 8);
        // Back to dark steel, or the second drum would take the frame colour.
        mb.setColor(kDarkSteel);
    }
}

void addWheel(MeshBuilder& mb, Vec3 c, float radius, float width, Color rim) {
    Vec3 half{width * 0.5f, 0, 0};
    mb.setColor(kRubber);
    mb.cylinder(c - half, c + half, radius, 16);
    // Shoulder chamfers round the tyre off.
    mb.setColor(shade(kRubber, 0.08f));
    mb.frustum(c + half, c + half + Vec3{0.03f, 0, 0}, radius * 0.92f, radius * 0.7f, 16);
    mb.frustum(c - half, c - half - Vec3{0.03f, 0, 0}, radius * 0.92f, radius * 0.7f, 16);
    mb.setColor(rim);
    // Rim and hub run right through the tyre and stick out 0.035 and 0.06, past the 0.03 chamfers,
    // so they show on both faces.
    mb.cylinder(c - half - Vec3{0.035f, 0, 0}, c + half + Vec3{0.035f, 0, 0}, radius * 0.55f, 10);
    mb.setColor(kDarkSteel);
    mb.cylinder(c - half - Vec3{0.06f, 0, 0}, c + half + Vec3{0.06f, 0, 0}, radius * 0.18f, 8);
}

void addCab(MeshBuilder& mb, Vec3 lo, Vec3 hi, float glassFrom, Color body) {
    Vec3 size = hi - lo, mid = (lo + hi) * 0.5f;
    mb.setColor(body);
    mb.box({mid.x, (lo.y + glassFrom) * 0.5f, mid.z}, {size.x, glassFrom - lo.y, size.z});
    mb.setColor(kGlass);
    // The glass ends 0.08 below hi.y, while the roof slab reaches 0.1 down, so the two overlap by
    // 0.02 and leave no gap.
    float gh = hi.y - glassFrom - 0.08f;
    mb.box({mid.x, glassFrom + gh * 0.5f, mid.z}, {size.x - 0.08f, gh, size.z - 0.08f});
    mb.setColor(body);
    const float p = 0.08f;
    for (float x : {lo.x + p * 0.5f, hi.x - p * 0.5f})
        for (float z : {lo.z + p * 0.5f, hi.z - p * 0.5f})
            mb.box({x, glassFrom + gh * 0.5f, z}, {p, gh, p});
    mb.box({mid.x, hi.y - 0.05f, mid.z}, {size.x + 0.06f, 0.1f, size.z + 0.06f});
}

void addSegment(MeshBuilder& mb, Vec2 a, Vec2 b, float ha, float hb, float width) {
    Vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A segment without length has no direction, and the normal below divides by len.
    if (len < 1e-5f) return;
    Vec2 n{-d.y / len, d.x / len};
    mb.prismX({a + n * ha, a - n * ha, b - n * hb, b + n * hb}, -width * 0.5f, width * 0.5f);
}

void addRam(MeshBuilder& mb, Vec3 from, Vec3 to, float radius) {
    Vec3 mid = lerp(from, to, 0.55f);
    Color keep = mb.color();
    mb.setColor(kDarkSteel);
    mb.cylinder(from, mid, radius, 8);
    mb.setColor(shade(kSteel, 0.3f));
    mb.cylinder(mid, to, radius * 0.55f, 8);
    mb.setColor(keep);
}

void addPin(MeshBuilder& mb, Vec3 c, float radius, float width) {
    Color keep = mb.color();
    mb.setColor(kDarkSteel);
    mb.cylinder(c - Vec3{width * 0.5f, 0, 0}, c + Vec3{width * 0.5f, 0, 0}, radius, 10);
    mb.setColor(keep);
}

void registerVehicleMeshes() {
    registerExcavatorMeshes();
    registerTruckMeshes();
    registerCraneMeshes();
    registerTankMeshes();
}

}  // namespace dig
