// The prize wheels of the reward scene: a wheel is built of one wedge per sector, each its own
// object with its own colour, so that a sector can carry a label and a trigger volume.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/mesh/internal/mesh_builder.h"
#include "platform/mesh/internal/mesh_params.h"
#include "platform/mesh/internal/procedural_meshes.h"
#include "platform/mesh/mesh_library.h"

namespace dig {
namespace {

// One sector of a wheel of n: a flat wedge from the hub out to radius 1 about +y, in the
// x-y plane, `thick` deep along z (its face towards -z). Convex, so a convex mesh collider
// of it is the wedge itself, and the n wedges of a wheel tile it without overlap.
Mesh sector(const std::string& param) {
    MeshParams p("wheel/sector", param);
    const int n = p.integer("n", 12, 2, 64);
    const float thick = p.number("thick", 0.1f, 0.001f, 10);
    p.reportUnused();
    const float half = kPi / static_cast<float>(n);
    const int arcs = std::max(2, 48 / n);  // the rim's pieces
    const float zf = -thick / 2, zb = thick / 2;
    MeshBuilder mb;
    auto rim = [&](int i) {
        const float a = -half + 2 * half * static_cast<float>(i) / static_cast<float>(arcs);
        return Vec2{std::sin(a), std::cos(a)};
    };
    const Vec3 hubF{0, 0, zf}, hubB{0, 0, zb};
    for (int i = 0; i < arcs; ++i) {
        Vec2 a = rim(i), b = rim(i + 1);
        Vec3 af{a.x, a.y, zf}, bf{b.x, b.y, zf}, ab{a.x, a.y, zb}, bb{b.x, b.y, zb};
        mb.triangleFacing(hubF, af, bf, {0, 0, -1});
        mb.triangleFacing(hubB, ab, bb, {0, 0, 1});
        Vec3 out{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
        mb.triangleFacing(af, bf, bb, out);
        mb.triangleFacing(af, bb, ab, out);
    }
    // The two straight sides.
    for (int side : {0, arcs}) {
        Vec2 e = rim(side);
        Vec3 ef{e.x, e.y, zf}, eb{e.x, e.y, zb};
        Vec3 out = side == 0 ? Vec3{-std::cos(half), -std::sin(half), 0}
                             : Vec3{std::cos(half), -std::sin(half), 0};
        mb.triangleFacing(hubF, ef, eb, out);
        mb.triangleFacing(hubF, eb, hubB, out);
    }
    return mb.build();
}

// The pointer over a wheel: a flat arrowhead with its tip at the origin, pointing down (-y).
Mesh pointer(const std::string& param) {
    MeshParams p("wheel/pointer", param);
    const float thick = p.number("thick", 0.1f, 0.001f, 10);
    p.reportUnused();
    const float zf = -thick / 2, zb = thick / 2;
    const Vec2 tip{0, 0}, l{-0.5f, 1}, r{0.5f, 1};
    MeshBuilder mb;
    Vec3 tf{tip.x, tip.y, zf}, lf{l.x, l.y, zf}, rf{r.x, r.y, zf};
    Vec3 tb{tip.x, tip.y, zb}, lb{l.x, l.y, zb}, rb{r.x, r.y, zb};
    mb.triangleFacing(tf, lf, rf, {0, 0, -1});
    mb.triangleFacing(tb, lb, rb, {0, 0, 1});
    mb.triangleFacing(lf, rf, rb, {0, 1, 0});
    mb.triangleFacing(lf, rb, lb, {0, 1, 0});
    mb.triangleFacing(tf, lf, lb, {-1, -0.5f, 0});
    mb.triangleFacing(tf, lb, tb, {-1, -0.5f, 0});
    mb.triangleFacing(tf, rf, rb, {1, -0.5f, 0});
    mb.triangleFacing(tf, rb, tb, {1, -0.5f, 0});
    return mb.build();
}

}  // namespace

void registerWheelMeshes() {
    MeshLibrary::add("wheel/sector", sector);
    MeshLibrary::add("wheel/pointer", pointer);
}

}  // namespace dig
