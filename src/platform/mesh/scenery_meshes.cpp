// Ground and props: the quarry terrain, roads, rocks and stones, wall pieces, trees, fences,
// cones, bystanders, site cabins and the destination markers.
//
// Sections: terrain | road | rocks and stones | building pieces | plants | site props |
// people | markers | registration
#include <algorithm>
#include <cmath>

#include "platform/mesh/internal/mesh_builder.h"
#include "platform/mesh/internal/mesh_params.h"
#include "platform/mesh/internal/palette.h"
#include "platform/mesh/internal/procedural_meshes.h"
#include "platform/mesh/mesh_library.h"

namespace dig {
namespace {
using namespace palette;

// Smoothstep from 0 at a to 1 at b, flat at both ends; a and b must differ. smooth(0.35, 0.75,
// 0.55) is halfway, 0.5.
float smooth(float a, float b, float x) {
    float t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// The result is opaque whatever the alpha of the inputs.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// ---------------------------------------------------------------- terrain

struct TerrainShape {
    // Lengths are in metres: size is the whole side, flat the reach of the level floor from the
    // centre, wall the width of the rise around it and hills its height. bumps scales the small
    // unevenness everywhere.
    float size, flat, wall, hills, bumps;
    bool pit;
    unsigned seed;

    float height(float x, float z) const {
        // Noise centred on zero, from -0.5 to 0.5, with features about 20 m across. The one sample
        // bends the floor's edge, roughens the ground and varies the wall, so these agree with
        // each other.
        float n = fbm2(x * 0.05f, z * 0.05f, seed, 3) - 0.5f;
        // Rounded-square distance, so the pit follows a working quarry's benches.
        float d = std::pow(std::pow(std::fabs(x), 4.0f) + std::pow(std::fabs(z), 4.0f), 0.25f);
        // Moves the floor's edge in or out by up to 4 m.
        d += n * 8.0f;
        // 0 at the edge of the floor, 1 where the wall ends, and above 1 on the land beyond.
        float u = (d - flat) / wall;
        if (u <= 0) return bumps * n * 2.0f;
        float h;
        if (pit) {
            const float steps = 3;
            // Three terraces: each is level for the first 45 percent of its width, climbs until 80
            // percent and is level again. At u = 0.5, s is 1.5, so one full step plus a climb just
            // begun gives h of about 0.35.
            float s = std::min(u, 1.0f) * steps;
            float k = std::floor(s), f = s - k;
            h = (k + smooth(0.45f, 0.8f, f)) / steps;
            // The terraces reach exactly 1 at u = 1, so this gentle slope carries on without a
            // jump.
            if (u >= 1) h = 1 + (u - 1) * 0.15f;
        } else {
            // Without a pit the ground rises smoothly to half of hills, then keeps climbing
            // slowly.
            h = smooth(0, 1, u) * 0.5f + (u > 1 ? (u - 1) * 0.1f : 0);
        }
        // The wall's own roughness fades in from u = 0, so the slope meets the floor without a
        // step.
        return bumps * n * 2.0f + hills * h + n * hills * 0.12f * smooth(0, 0.3f, u);
    }
};

Mesh terrain(const std::string& param) {
    MeshParams p("terrain", param);
    // The wall's width divides; the ranges keep every height finite.
    TerrainShape t{p.number("size", 240, 1, 10000),
                   p.number("flat", 45, 0, 10000),
                   p.number("wall", 36, 0.1f, 10000),
                   p.number("hills", 14, 0, 1000),
                   p.number("bumps", 0.12f, 0, 100),
                   p.integer("pit", 1, 0, 1) != 0,
                   p.seed(1)};
    // A count outside 4 to 256 is clamped silently, which bounds the work: the default 96 gives
    // 18432 triangles, the top value 131072.
    int cells = std::clamp(p.integer("cells", 96), 4, 256);
    p.reportUnused();
    MeshBuilder mb;
    mb.reserveTriangles(static_cast<size_t>(cells) * static_cast<size_t>(cells) * 2);
    float cell = t.size / static_cast<float>(cells), half = t.size * 0.5f;
    // Heights belong to the grid's corners, one more per side than cells. Neighbouring cells read
    // the same value, so no gap opens between them.
    std::vector<float> h(static_cast<size_t>((cells + 1) * (cells + 1)));
    auto at = [&](int i, int j) -> float& { return h[static_cast<size_t>(j * (cells + 1) + i)]; };
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            at(i, j) = t.height(-half + i * cell, -half + j * cell);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            float x0 = -half + i * cell, z0 = -half + j * cell;
            Vec3 a{x0, at(i, j), z0}, b{x0 + cell, at(i + 1, j), z0},
                c{x0 + cell, at(i + 1, j + 1), z0 + cell}, d{x0, at(i, j + 1), z0 + cell};
            // The diagonal changes direction from cell to cell like a chessboard, so slopes show
            // no grain along one direction. Both splits cover the same four corners.
            bool flip = ((i + j) & 1) != 0;
            Vec3 tris[2][3] = {{a, b, flip ? d : c}, {flip ? b : a, c, d}};
            // The sand-to-dirt grain changes over metres: one look per cell does both halves.
            const float grain =
                fbm2((x0 + cell * 0.5f) * 0.12f, (z0 + cell * 0.5f) * 0.12f, t.seed + 9u, 2);
            for (int k = 0; k < 2; ++k) {
                Vec3 p0 = tris[k][0], p1 = tris[k][1], p2 = tris[k][2];
                Vec3 n = normalize(cross(p1 - p0, p2 - p0));
                // The corner order can give a normal pointing down; turned up, its y measures the
                // slope. The winding itself is settled by triangleFacing below.
                if (n.y < 0) n = -n;
                float cy = (p0.y + p1.y + p2.y) / 3;
                float steep = 1 - n.y;  // 0 flat .. 1 vertical
                Color col = mix(kSand, kDirt, smooth(0.35f, 0.75f, grain));
                if (t.pit) {
                    // Height as a share of hills, which may be 0; the lower bound keeps the
                    // division finite.
                    float rel = cy / std::max(t.hills, 0.01f);
                    if (rel > 0.08f) col = mix(col, shade(kDirt, 0.08f), 0.6f);
                    // The order of these mixes matters, as each covers the one before. Rock starts
                    // to show at a slope of about 23 degrees and is complete at about 44.
                    col = mix(col, kRock, smooth(0.08f, 0.28f, steep));
                    // Near the rim and on gentle ground, grass replaces the colours mixed so far
                    // instead of blending with them.
                    if (rel > 0.98f && steep < 0.2f)
                        col = mix(kGrass, shade(kGrass, -0.15f), grain);
                } else {
                    col = mix(col, kGrass, smooth(0.1f, 0.5f, cy / std::max(t.hills, 0.01f)));
                }
                // The triangle's half of the cell goes into the hash, so the two halves differ
                // slightly, by at most 4 percent lighter or darker.
                mb.setColor(shade(col, (hash01(static_cast<unsigned>(i), static_cast<unsigned>(j),
                                               static_cast<unsigned>(k)) -
                                        0.5f) *
                                           0.08f));
                mb.triangleFacing(p0, p1, p2, Vec3::up());
            }
        }
    return mb.build();
}

// ---------------------------------------------------------------- road

Mesh road(const std::string& param) {
    MeshParams p("road", param);
    // The length sets the number of 2 m pieces.
    float len = p.number("length", 60, 0.1f, 10000), w = p.number("width", 7, 0.1f, 1000);
    p.reportUnused();
    MeshBuilder mb;
    const float y = 0.04f, seg = 2.0f;
    // The pieces are stretched to fill the length exactly: 60 m gives 30 pieces of 2 m, 5 m gives
    // two of 2.5 m. A road shorter than one piece still gets one.
    int n = std::max(1, static_cast<int>(len / seg));
    float step = len / static_cast<float>(n), z0 = -len * 0.5f;
    auto strip = [&](float xa, float xb, float za, float zb, float lift) {
        // quad does not check facing. This corner order faces up as long as xa is below xb and za
        // below zb.
        mb.quad({xa, y + lift, za}, {xa, y + lift, zb}, {xb, y + lift, zb}, {xb, y + lift, za});
    };
    for (int i = 0; i < n; ++i) {
        float za = z0 + i * step, zb = za + step;
        mb.setColor(shade(kAsphalt, (hash01(static_cast<unsigned>(i), 5u) - 0.5f) * 0.06f));
        strip(-w * 0.5f, w * 0.5f, za, zb, 0);
        mb.setColor(kWhite);
        // Paint lies 5 mm above the asphalt; at the same height the two surfaces would flicker
        // through each other.
        strip(-w * 0.5f + 0.15f, -w * 0.5f + 0.3f, za, zb, 0.005f);
        strip(w * 0.5f - 0.3f, w * 0.5f - 0.15f, za, zb, 0.005f);
        // Every second piece carries a dash, shortened by 0.2 m at both ends: with 2 m pieces, 1.6
        // m of paint and then 2.4 m of gap.
        if (i % 2 == 0) {
            mb.setColor(kYellow);
            strip(-0.08f, 0.08f, za + 0.2f, zb - 0.2f, 0.005f);
        }
        // Gravel shoulders.
        mb.setColor(shade(kDirt, -0.1f));
        strip(-w * 0.5f - 0.6f, -w * 0.5f, za, zb, -0.01f);
        strip(w * 0.5f, w * 0.5f + 0.6f, za, zb, -0.01f);
    }
    return mb.build();
}

// ---------------------------------------------------------------- rocks and stones

Mesh lumpy(unsigned seed, float radius, float jitter, Color base, int subdiv, float floorAt) {
    MeshBuilder mb;
    // The seed stretches each axis on its own: x by 1 to 1.35, y by 0.7 to 1, z by 0.9 to 1.2. The
    // result tends to be wider than it is tall.
    float rx = radius * (1.0f + hash01(seed, 1u) * 0.35f),
          ry = radius * (0.7f + hash01(seed, 2u) * 0.3f),
          rz = radius * (0.9f + hash01(seed, 3u) * 0.3f);
    Color tones[4] = {base, shade(base, 0.12f), mix(base, kDirt, 0.35f), shade(base, -0.12f)};
    // The tone follows the seed's remainder, so four seeds in a row show the four tones.
    mb.setColor(tones[seed % 4]);
    // The factor and offset spread neighbouring seeds apart before they reach the noise.
    mb.icosphere({}, {rx, ry, rz}, subdiv, jitter, seed * 7919u + 13u, 0.12f);
    Mesh m = mb.build();
    // Corners below the cut are lifted onto one level, which gives a flat base. With ry = 0.8 and
    // floorAt = 0.6 nothing lies below -0.48.
    for (Vec3& q : m.positions)
        q.y = std::max(q.y, -ry * floorAt);
    // build computed normals before the base was flattened, so they have to be computed again.
    m.computeFlatNormals();
    return m;
}

Mesh rock(const std::string& param) {
    MeshParams p("rock", param);
    unsigned seed = p.seed(0);
    float r = p.number("size", 1.0f, 0.001f, 1000);
    p.reportUnused();
    return lumpy(seed, r, 0.28f, kRock, 1, 0.6f);
}

Mesh stone(const std::string& param) {
    MeshParams p("stone", param);
    // The offset keeps a stone from repeating the proportions and lumps of the rock with the same
    // seed. Stones are also less jagged, lighter and cut lower down.
    unsigned seed = p.seed(0) + 1000u;
    float r = p.number("size", 0.3f, 0.001f, 1000);
    p.reportUnused();
    return lumpy(seed, r, 0.2f, shade(kRock, 0.1f), 1, 0.75f);
}

// ---------------------------------------------------------------- building pieces

Mesh wall(const std::string& param) {
    MeshParams p("wall", param);
    float w = p.number("width", 3, 0.001f, 1000), h = p.number("height", 2, 0.001f, 1000),
          t = p.number("thickness", 0.25f, 0.001f, 1000);
    p.reportUnused();
    MeshBuilder mb;
    mb.setColor(kConcrete);
    mb.box({0, h * 0.5f, 0}, {w, h, t});
    // A plinth and a cap line make the panel read as precast concrete.
    mb.setColor(shade(kConcrete, -0.12f));
    // Both trims are slightly wider and thicker than the panel, so their faces stand out from it
    // instead of lying in the same plane.
    mb.box({0, 0.08f, 0}, {w + 0.02f, 0.16f, t + 0.04f});
    mb.box({0, h - 0.04f, 0}, {w + 0.02f, 0.08f, t + 0.02f});
    mb.setColor(kDarkSteel);
    // Each pass makes one lifting loop from two posts and a crossbar. The loops sit 30 percent of
    // the width either side of the middle and reach 0.22 m above the panel.
    for (float x : {-w * 0.3f, w * 0.3f}) {
        mb.box({x - 0.09f, h + 0.1f, 0}, {0.04f, 0.2f, 0.06f});
        mb.box({x + 0.09f, h + 0.1f, 0}, {0.04f, 0.2f, 0.06f});
        mb.box({x, h + 0.2f, 0}, {0.22f, 0.04f, 0.06f});
    }
    return mb.build();
}

Mesh block(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kConcrete);
    mb.box({0, 0.3f, 0}, {1.2f, 0.6f, 0.6f});
    mb.setColor(shade(kConcrete, -0.2f));
    // The studs are centred on the top face at 0.6, so half their height, 3 cm, shows.
    mb.box({-0.3f, 0.6f, 0}, {0.2f, 0.06f, 0.2f});
    mb.box({0.3f, 0.6f, 0}, {0.2f, 0.06f, 0.2f});
    return mb.build();
}

// ---------------------------------------------------------------- plants

Mesh pine(const std::string& param) {
    // Messages must use the registered name, which is "tree", not the function's.
    MeshParams p("tree", param);
    unsigned s = p.seed(0);
    p.reportUnused();
    MeshBuilder mb;
    float hgt = 5.0f + hash01(s, 1u) * 3.0f, r = 1.6f + hash01(s, 2u) * 0.6f;
    mb.setColor(kBark);
    // The trunk ends at 0.35 of the height, inside the lowest cone, which spans 0.22 to 0.67.
    mb.cylinder({0, 0, 0}, {0, hgt * 0.35f, 0}, 0.18f, 6);
    Color leaf = mix(kLeaf, shade(kGrass, -0.3f), hash01(s, 3u));
    for (int i = 0; i < 3; ++i) {
        float f = static_cast<float>(i) / 3.0f;
        mb.setColor(shade(leaf, 0.06f * static_cast<float>(i)));
        // Each cone starts well below the tip of the one before, so the foliage has no gaps. At
        // hgt = 6 they span 1.32 to 4.02, 1.84 to 4.44 and 2.36 to 4.86, so the tree ends at 0.81
        // of hgt.
        float y0 = hgt * (0.22f + f * 0.26f), y1 = y0 + hgt * (0.45f - f * 0.05f);
        mb.cone({0, y0, 0}, {0, y1, 0}, r * (1 - f * 0.3f), 7);
    }
    return mb.build();
}

Mesh roundTree(const std::string& param) {
    MeshParams p("tree/round", param);
    unsigned s = p.seed(0);
    p.reportUnused();
    MeshBuilder mb;
    float hgt = 3.5f + hash01(s, 1u) * 1.5f;
    mb.setColor(kBark);
    mb.cylinder({0, 0, 0}, {0, hgt * 0.6f, 0}, 0.2f, 6);
    mb.setColor(mix(kGrass, kLeaf, hash01(s, 4u)));
    mb.icosphere({0, hgt, 0}, {1.8f, 1.5f, 1.8f}, 1, 0.15f, s + 3u, 0.1f);
    // A second, smaller ball set off to one side breaks the round outline. Its different seed
    // keeps it from repeating the lumps of the first.
    mb.icosphere({0.9f, hgt - 0.5f, 0.3f}, {1.1f, 1.0f, 1.1f}, 1, 0.15f, s + 5u, 0.1f);
    return mb.build();
}

Mesh bush(const std::string& param) {
    MeshParams p("bush", param);
    unsigned s = p.seed(0);
    p.reportUnused();
    MeshBuilder mb;
    mb.setColor(mix(kGrass, kLeaf, 0.4f));
    // The centre is lower than the vertical radius, so the underside dips into the ground and no
    // gap shows beneath.
    mb.icosphere({0, 0.4f, 0}, {0.9f, 0.6f, 0.8f}, 1, 0.2f, s + 11u, 0.12f);
    return mb.build();
}

// ---------------------------------------------------------------- site props

Mesh cone(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kRubber);
    mb.box({0, 0.02f, 0}, {0.42f, 0.04f, 0.42f});
    mb.setColor(kOrange);
    // Each band starts with the radius the one below ends with, so the three read as a single
    // taper.
    mb.frustum({0, 0.04f, 0}, {0, 0.3f, 0}, 0.17f, 0.11f, 10);
    mb.setColor(kWhite);
    mb.frustum({0, 0.3f, 0}, {0, 0.42f, 0}, 0.11f, 0.085f, 10);
    mb.setColor(kOrange);
    mb.frustum({0, 0.42f, 0}, {0, 0.72f, 0}, 0.085f, 0.025f, 10);
    return mb.build();
}

Mesh fence(const std::string& param) {
    MeshParams p("fence", param);
    float len = p.number("length", 3, 0.1f, 1000);
    p.reportUnused();
    MeshBuilder mb;
    mb.setColor(kSteel);
    for (float x : {-len * 0.5f, len * 0.5f}) {
        mb.box({x, 0.6f, 0}, {0.06f, 1.2f, 0.06f});
        mb.setColor(kConcrete);
        mb.box({x, 0.06f, 0}, {0.25f, 0.12f, 0.6f});
        // The foot changed the colour; the second post needs steel again.
        mb.setColor(kSteel);
    }
    for (int i = 0; i < 4; ++i) {
        mb.setColor(i % 2 == 0 ? kOrange : shade(kOrange, -0.25f));
        float y = 0.3f + 0.22f * static_cast<float>(i);
        // The rails, at heights from 0.3 to 0.96, are shorter by one post width and so end at the
        // posts' inner faces.
        mb.box({0, y, 0}, {len - 0.06f, 0.12f, 0.02f});
    }
    return mb.build();
}

Mesh barrier(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kDarkSteel);
    for (float x : {-0.9f, 0.9f}) {
        // Two legs start 0.3 m in front of and behind the middle and meet at a height of 0.9,
        // forming an A.
        mb.beam({x, 0, -0.3f}, {x, 0.9f, 0}, 0.06f);
        mb.beam({x, 0, 0.3f}, {x, 0.9f, 0}, 0.06f);
    }
    for (int i = 0; i < 6; ++i) {
        mb.setColor(i % 2 == 0 ? kRed : kWhite);
        // x0 is the left edge of a stripe. Six stripes share 2.2 m, and half a stripe is added
        // below because box takes the centre.
        float x0 = -1.1f + static_cast<float>(i) * (2.2f / 6.0f);
        mb.box({x0 + 2.2f / 12.0f, 0.85f, 0}, {2.2f / 6.0f, 0.2f, 0.05f});
    }
    return mb.build();
}

Mesh cabin(const std::string&) {
    // A site office container, 6 x 2.5 x 2.6 m, door on the front (-z).
    MeshBuilder mb;
    mb.setColor(kWhite);
    // The body spans 0.1 to 2.6 in height, and its front lies at z = -1.2.
    mb.box({0, 1.35f, 0}, {6, 2.5f, 2.4f});
    mb.setColor(shade(kDenim, 0.2f));
    mb.box({0, 0.2f, 0}, {6.05f, 0.25f, 2.45f});
    mb.box({0, 2.55f, 0}, {6.1f, 0.15f, 2.5f});
    mb.setColor(kGlass);
    // Windows and door are centred 1 cm in front of the wall and partly sunk into it, so they
    // stand out without a gap behind.
    for (float x : {-1.6f, 1.4f})
        mb.box({x, 1.6f, -1.21f}, {1.2f, 0.8f, 0.04f});
    mb.setColor(shade(kDenim, 0.1f));
    mb.box({-0.2f, 1.15f, -1.21f}, {0.9f, 1.9f, 0.05f});
    mb.setColor(kDarkSteel);
    mb.box({-0.2f, 0.05f, -1.5f}, {1.2f, 0.1f, 0.6f});
    return mb.build();
}

Mesh barrel(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kOrange);
    mb.cylinder({0, 0, 0}, {0, 0.9f, 0}, 0.3f, 10);
    mb.setColor(kWhite);
    // The band is 5 mm larger in radius than the barrel, with the same ten sides, so it covers the
    // barrel all round.
    mb.cylinder({0, 0.55f, 0}, {0, 0.7f, 0}, 0.305f, 10);
    return mb.build();
}

// ---------------------------------------------------------------- people

Mesh person(const std::string& param) {
    MeshParams p("person", param);
    unsigned s = p.seed(0);
    p.reportUnused();
    const Color vests[3] = {kOrange, {0.85f, 0.95f, 0.15f}, kYellow};
    const Color hats[4] = {kYellow, kWhite, kOrange, {0.2f, 0.4f, 0.85f}};
    const Color legs[3] = {kDenim, kDarkSteel, {0.35f, 0.3f, 0.22f}};
    MeshBuilder mb;
    mb.setColor(kRubber);
    for (float x : {-0.11f, 0.11f})
        mb.box({x, 0.05f, 0.04f}, {0.13f, 0.1f, 0.28f});
    // Legs and vest share this remainder and so come in fixed pairs. The hat uses the quotient
    // instead: seed 4 has vest 1 and hat 1, and twelve seeds pass through all the pairings.
    mb.setColor(legs[s % 3]);
    for (float x : {-0.11f, 0.11f})
        mb.taperedBox({x, 0.5f, 0}, {0.16f, 0.8f, 0.18f}, 1.1f, 1.1f);
    mb.taperedBox({0, 0.95f, 0}, {0.38f, 0.16f, 0.22f}, 1, 1);
    mb.setColor(vests[s % 3]);
    mb.taperedBox({0, 1.25f, 0}, {0.38f, 0.5f, 0.24f}, 1.15f, 1.0f);
    mb.setColor(kWhite);
    mb.box({0, 1.2f, 0}, {0.42f, 0.05f, 0.255f});
    mb.setColor(vests[s % 3]);
    for (float x : {-0.26f, 0.26f}) {
        // The tilt changes sign with the side, so the arms mirror each other.
        mb.box({x, 1.3f, 0}, {0.1f, 0.4f, 0.12f}, {0, 0, x < 0 ? -6.0f : 6.0f});
        mb.setColor(kSkin);
        mb.box({x * 1.06f, 1.02f, 0}, {0.08f, 0.16f, 0.1f});
        // The hand changed the colour; the second sleeve needs the vest's again.
        mb.setColor(vests[s % 3]);
    }
    mb.setColor(kSkin);
    mb.box({0, 1.52f, 0}, {0.1f, 0.08f, 0.1f});
    mb.icosphere({0, 1.64f, 0}, {0.12f, 0.14f, 0.13f}, 1);
    mb.setColor(hats[(s / 3) % 4]);
    mb.frustum({0, 1.7f, 0}, {0, 1.8f, 0}, 0.135f, 0.09f, 8);
    // A wide, thin disc makes the brim. It is moved towards +z, the way the boots are set forward
    // too.
    mb.frustum({0, 1.69f, 0.02f}, {0, 1.71f, 0.02f}, 0.17f, 0.17f, 8);
    return mb.build();
}

// ---------------------------------------------------------------- markers

Mesh markerRing(const std::string& param) {
    MeshParams p("marker/ring", param);
    // The outer radius is 1, so inner is the hole's share of it; 0 closes the hole and 1 leaves no
    // top surface.
    float inner = p.number("inner", 0.8f, 0, 1);
    // Fewer than 8 segments would not look round; the limits apply silently.
    int seg = std::clamp(p.integer("segments", 40), 8, 128);
    p.reportUnused();
    MeshBuilder mb;
    const float y0 = 0.02f, y1 = 0.08f;
    for (int i = 0; i < seg; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg),
              a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(seg);
        Vec3 o0{std::cos(a0), 0, std::sin(a0)}, o1{std::cos(a1), 0, std::sin(a1)};
        Vec3 i0 = o0 * inner, i1 = o1 * inner;
        auto up = [&](Vec3 v) { return Vec3{v.x, y1, v.z}; };
        auto dn = [&](Vec3 v) { return Vec3{v.x, y0, v.z}; };
        // Each segment has a top, an outer wall and an inner wall, six triangles in all, so the
        // default 40 segments make 240. The underside, 2 cm above the ground, is left open.
        mb.triangleFacing(up(o0), up(o1), up(i1), Vec3::up());
        mb.triangleFacing(up(o0), up(i1), up(i0), Vec3::up());
        Vec3 outDir = (o0 + o1) * 0.5f;
        mb.triangleFacing(dn(o0), dn(o1), up(o1), outDir);
        mb.triangleFacing(dn(o0), up(o1), up(o0), outDir);
        // The inner wall faces the hole, hence the reversed direction.
        mb.triangleFacing(dn(i0), dn(i1), up(i1), -outDir);
        mb.triangleFacing(dn(i0), up(i1), up(i0), -outDir);
    }
    return mb.build();
}

Mesh markerDisc(const std::string&) {
    MeshBuilder mb;
    mb.cylinder({0, 0.02f, 0}, {0, 0.05f, 0}, 1.0f, 32);
    return mb.build();
}

Mesh markerArrow(const std::string&) {
    // Points down with its tip at the origin, to float above a destination.
    MeshBuilder mb;
    // The head is a pyramid standing on its tip: modelled upright, mirrored in y.
    mb.push({0, 0.5f, 0}, {}, {1, -1, 1});
    mb.taperedBox({0, 0.25f, 0}, {0.7f, 0.5f, 0.7f}, 0.02f, 0.02f);
    // The shaft below is placed in plain coordinates, from 0.6 to 1.4, so the mirror has to be
    // gone first.
    mb.pop();
    mb.box({0, 1.0f, 0}, {0.28f, 0.8f, 0.28f});
    return mb.build();
}

Mesh markerPointer(const std::string&) {
    // A flat arrow lying level, its tip at +z: the pointer over a machine, which a chase
    // camera sees from above and behind as a triangle turning towards where to go.
    MeshBuilder mb;
    mb.push({0, 0, 0}, {90, 0, 0});  // built with the tip up (+y), laid down onto +z
    // Only the width tapers, so the head is a triangle of even thickness. Once laid down its tip
    // is at z = 0.75, and the shaft overlaps the head and ends at -0.95.
    mb.taperedBox({0, 0.2f, 0}, {1.6f, 1.1f, 0.22f}, 0.02f, 1.0f);
    mb.box({0, -0.5f, 0}, {0.55f, 0.9f, 0.22f});
    mb.pop();
    return mb.build();
}

Mesh markerBeam(const std::string& param) {
    // An open column of light, seen from outside and inside.
    MeshParams p("marker/beam", param);
    float h = p.number("height", 4, 0.001f, 10000);
    p.reportUnused();
    MeshBuilder mb;
    const int seg = 24;
    for (int i = 0; i < seg; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / seg,
              a1 = 2 * kPi * static_cast<float>(i + 1) / seg;
        Vec3 b0{std::cos(a0), 0, std::sin(a0)}, b1{std::cos(a1), 0, std::sin(a1)};
        Vec3 t0{b0.x, h, b0.z}, t1{b1.x, h, b1.z};
        Vec3 out = (b0 + b1) * 0.5f;
        // Each panel is added twice with opposite winding, so one copy faces the viewer from
        // either side even when back faces are not drawn. The 24 panels make 96 triangles, with no
        // caps.
        mb.triangleFacing(b0, b1, t1, out);
        mb.triangleFacing(b0, t1, t0, out);
        mb.triangleFacing(b0, b1, t1, -out);
        mb.triangleFacing(b0, t1, t0, -out);
    }
    return mb.build();
}

}  // namespace

// Each name here is what may stand before the colon. The slash has no meaning to the lookup:
// "tree/round" is a name of its own, not a variant found through "tree". Renaming one breaks
// whatever asks for it by the old name.
void registerSceneryMeshes() {
    MeshLibrary::add("terrain", terrain);
    MeshLibrary::add("road", road);
    MeshLibrary::add("rock", rock);
    MeshLibrary::add("stone", stone);
    MeshLibrary::add("wall", wall);
    MeshLibrary::add("block", block);
    MeshLibrary::add("tree", pine);
    MeshLibrary::add("tree/round", roundTree);
    MeshLibrary::add("bush", bush);
    MeshLibrary::add("cone", cone);
    MeshLibrary::add("fence", fence);
    MeshLibrary::add("barrier", barrier);
    MeshLibrary::add("cabin", cabin);
    MeshLibrary::add("barrel", barrel);
    MeshLibrary::add("person", person);
    MeshLibrary::add("marker/ring", markerRing);
    MeshLibrary::add("marker/disc", markerDisc);
    MeshLibrary::add("marker/arrow", markerArrow);
    MeshLibrary::add("marker/pointer", markerPointer);
    MeshLibrary::add("marker/beam", markerBeam);
}

}  // namespace dig
