/*
 * Shapes are broken down into triangles, given the current colour and gathered into one mesh. The
 * solid shapes work out their corners in local space and hand them to triangleFacing, which
 * settles the winding, then to triangle, which applies the top frame of the push/pop stack, then
 * to addRaw, which stores them. build gives the mesh away with flat normals and leaves the builder
 * without triangles. The free functions supply repeatable variation: the same inputs give the same
 * shade, hash and noise.
 */
#include "platform/mesh/internal/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace dig {

// Moves each channel the given share of the way to white, or to black when amount is negative;
// alpha stays. A channel of 0.5 becomes 0.6 at 0.2 and 0.4 at -0.2. Amounts from -1 to 1 keep
// channels within 0 to 1.
Color shade(Color c, float amount) {
    if (amount >= 0)
        return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
    float k = 1 + amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Unsigned arithmetic wraps by definition, so overflow here is harmless. The low 24 bits convert
// to float exactly, and the result runs from 0 to 1 with both ends possible.
float hash01(unsigned a, unsigned b, unsigned c) {
    unsigned h = a * 0x8da6b343u ^ b * 0xd8163841u ^ c * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

float valueNoise2(float x, float y, unsigned seed) {
    // The lattice is counted in ints: far out (or at infinity) the noise is flat rather than
    // a cast past the int range.
    if (!(std::fabs(x) < 1e9f && std::fabs(y) < 1e9f)) return 0.5f;
    // floor, not a cast, so negative positions work: -0.3 lies in cell -1 at 0.7 of its width. A
    // cast would give cell 0 and mirror the noise about zero.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep weights have zero slope at 0 and 1, so neighbouring cells meet without a crease.
    // A position of 0.25 becomes 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto h = [&](int i, int j) {
        return hash01(static_cast<unsigned>(i), static_cast<unsigned>(j), seed);
    };
    float a = h(ix, iy), b = h(ix + 1, iy), c = h(ix, iy + 1), d = h(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave has half the weight of the one before and about twice the frequency. Dividing by the
// summed weights (0.875 for three octaves) keeps the result within 0 to 1; octaves must be at
// least 1, or that sum is zero.
float fbm2(float x, float y, unsigned seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise2(x, y, seed + static_cast<unsigned>(i) * 101u) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

void MeshBuilder::push(Vec3 offset, Vec3 eulerDeg, Vec3 scale) {
    Mat4 local = Mat4::trs(offset, Quat::euler(eulerDeg), scale);
    // Each entry holds the full product of its ancestors, so a point needs the top frame alone and
    // pop needs no inverse.
    frames_.push_back(frames_.empty() ? local : frames_.back() * local);
}

void MeshBuilder::pop() {
    if (!frames_.empty()) frames_.pop_back();
}

void MeshBuilder::addRaw(Vec3 a, Vec3 b, Vec3 c, Color col) {
    // Corners are not shared between triangles, so each can have its own colour and the indices
    // simply count up.
    uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    for (Vec3 p : {a, b, c}) {
        mesh_.positions.push_back(p);
        mesh_.colors.push_back(col);
    }
    for (uint32_t i = 0; i < 3; ++i)
        mesh_.indices.push_back(base + i);
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 wa = tp(a), wb = tp(b), wc = tp(c);
    // A mirroring frame (negative scale) turns the winding over; keep the front outside.
    if (!frames_.empty()) {
        const Mat4& m = frames_.back();
        Vec3 x{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, y{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
            z{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
        // The triple product of the frame's axes is its determinant; scale {1, -1, 1} makes it
        // negative. Swapping two corners then undoes the flip.
        if (dot(cross(x, y), z) < 0) std::swap(wb, wc);
    }
    addRaw(wa, wb, wc, color_);
}

void MeshBuilder::triangleFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    // Tested in local space, before the frame is applied. outward need not have unit length, it
    // only has to lie on the front side of the triangle.
    if (dot(cross(b - a, c - a), outward) < 0) std::swap(b, c);
    triangle(a, b, c);
}

// The corners must go round the edge in order, because the split runs along a-c. Nothing checks
// the facing, so the caller's order decides which side is the front.
void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

namespace {
// Adds a convex closed solid given as polygons: each face is fanned and turned to face away
// from the solid's centre.
void convexFaces(MeshBuilder& mb, const std::vector<std::vector<Vec3>>& faces, Vec3 center) {
    for (const auto& f : faces) {
        Vec3 fc{};
        for (Vec3 p : f)
            fc += p;
        fc = fc / static_cast<float>(f.size());
        // A fan from the first corner gives n - 2 triangles for n corners. The direction from the
        // solid's centre to the face's centre points outward because the solid is convex.
        for (size_t i = 1; i + 1 < f.size(); ++i)
            mb.triangleFacing(f[0], f[i], f[i + 1], fc - center);
    }
}
}  // namespace

void MeshBuilder::box(Vec3 c, Vec3 s) {
    taperedBox(c, s, 1, 1, 0);
}

void MeshBuilder::box(Vec3 c, Vec3 s, Vec3 e) {
    // The frame sits at the box's centre, so the box turns about itself rather than about the
    // parent's origin.
    push(c, e);
    box({}, s);
    pop();
}

// s is the full size. tx and tz scale the top face and shiftZ slides it, so the middle of the
// solid moves by half of shiftZ, which the centre passed below allows for.
void MeshBuilder::taperedBox(Vec3 c, Vec3 s, float tx, float tz, float shiftZ) {
    Vec3 h = s * 0.5f;
    Vec3 b[4] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}};
    Vec3 t[4];
    for (int i = 0; i < 4; ++i)
        t[i] = {b[i].x * tx, h.y, b[i].z * tz + shiftZ};
    for (auto& p : b)
        p += c;
    for (auto& p : t)
        p += c;
    convexFaces(*this,
                {{b[0], b[1], b[2], b[3]},
                 {t[0], t[1], t[2], t[3]},
                 {b[0], b[1], t[1], t[0]},
                 {b[1], b[2], t[2], t[1]},
                 {b[2], b[3], t[3], t[2]},
                 {b[3], b[0], t[0], t[3]}},
                c + Vec3{0, 0, shiftZ * 0.5f});
}

void MeshBuilder::cylinder(Vec3 a, Vec3 b, float r, int seg) {
    frustum(a, b, r, r, seg);
}

void MeshBuilder::frustum(Vec3 a, Vec3 b, float ra, float rb, int seg) {
    Vec3 axis = normalize(b - a);
    // A nearly vertical axis would give almost no cross product with up, so right takes over
    // there.
    Vec3 ref = std::fabs(axis.y) < 0.9f ? Vec3::up() : Vec3::right();
    Vec3 u = normalize(cross(axis, ref)), v = cross(axis, u);
    Vec3 center = (a + b) * 0.5f;
    std::vector<Vec3> ca, cb;
    for (int i = 0; i < seg; ++i) {
        // The half step puts a flat side, not an edge, towards u: four segments have corners at
        // 45, 135, 225 and 315 degrees.
        float ang = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(seg);
        Vec3 d = u * std::cos(ang) + v * std::sin(ang);
        ca.push_back(a + d * ra);
        cb.push_back(b + d * rb);
    }
    for (int i = 0; i < seg; ++i) {
        int j = (i + 1) % seg;
        Vec3 out = normalize((ca[i] + ca[j] + cb[i] + cb[j]) * 0.25f - center);
        // The side facing: radial, tilted by the taper.
        if (rb > 1e-5f) {
            triangleFacing(ca[i], ca[j], cb[j], out);
            triangleFacing(ca[i], cb[j], cb[i], out);
        } else {
            triangleFacing(ca[i], ca[j], b, out);
        }
    }
    for (int i = 1; i + 1 < seg; ++i)
        triangleFacing(ca[0], ca[i], ca[i + 1], a - b);
    if (rb > 1e-5f)
        for (int i = 1; i + 1 < seg; ++i)
            triangleFacing(cb[0], cb[i], cb[i + 1], b - a);
}

// Monotone chain: the sorted points are walked forwards for the lower edge and backwards for the
// upper one, dropping points that do not turn left. The hull runs counterclockwise; points on one
// line leave two, which prismX rejects.
std::vector<Vec2> convexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> h(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], pts[i]) <= 0)
            --k;
        h[k++] = pts[i];
    }
    // t guards the finished lower chain from being popped while the upper one is built.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && turn(h[k - 2], h[k - 1], pts[i - 1]) <= 0)
            --k;
        h[k++] = pts[i - 1];
    }
    // The walk ends on the point it began with, so the last entry is dropped.
    h.resize(k - 1);
    return h;
}

void MeshBuilder::prismX(const std::vector<Vec2>& outline, float x0, float x1) {
    // The hull keeps the solid closed and convex even when an outline is listed loosely.
    std::vector<Vec2> zy = convexHull(outline);
    if (zy.size() < 3) return;
    std::vector<Vec3> left, right;
    Vec3 c{};
    for (Vec2 p : zy) {
        // The outline's x becomes z and its y stays y. x0 and x1 may come in either order, since
        // convexFaces turns the faces.
        left.push_back({x0, p.y, p.x});
        right.push_back({x1, p.y, p.x});
        c += Vec3{(x0 + x1) * 0.5f, p.y, p.x};
    }
    c = c / static_cast<float>(zy.size());
    std::vector<std::vector<Vec3>> faces{left, right};
    for (size_t i = 0; i < zy.size(); ++i) {
        size_t j = (i + 1) % zy.size();
        faces.push_back({left[i], left[j], right[j], right[i]});
    }
    convexFaces(*this, faces, c);
}

void MeshBuilder::beam(Vec3 a, Vec3 b, float th) {
    Vec3 d = b - a;
    float len = length(d);
    if (len < 1e-5f) return;
    Quat q = Quat::fromToRotation(Vec3::forward(), d / len);
    push((a + b) * 0.5f);
    // Rotation from the quaternion through a frame of its own.
    Mat4 rot = Mat4::trs({}, q, Vec3::one());
    // Multiplied on the right, the rotation acts before the move to the midpoint, so the box's z
    // axis runs along the beam.
    frames_.back() = frames_.back() * rot;
    box({}, {th, th, len});
    pop();
}

void MeshBuilder::icosphere(Vec3 center, Vec3 radii, int subdiv, float jitter, unsigned seed,
                            float colorJitter) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                           {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                           {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v)
        p = normalize(p);
    std::vector<std::array<int, 3>> f = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each pass splits a triangle into four: the 20 starting faces become 80, then 320.
    for (int s = 0; s < subdiv; ++s) {
        std::map<std::pair<int, int>, int> mid;
        auto midpoint = [&](int a, int b) {
            // The ordered pair makes an edge the same key from both of its triangles. They then
            // share one midpoint, and jitter moves it once instead of tearing a crack.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            v.push_back(normalize((v[a] + v[b]) * 0.5f));
            int idx = static_cast<int>(v.size()) - 1;
            mid[key] = idx;
            return idx;
        };
        std::vector<std::array<int, 3>> nf;
        for (auto& tri : f) {
            int a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]),
                c = midpoint(tri[2], tri[0]);
            nf.push_back({tri[0], a, c});
            nf.push_back({tri[1], b, a});
            nf.push_back({tri[2], c, b});
            nf.push_back({a, b, c});
        }
        f = std::move(nf);
    }
    std::vector<Vec3> pts(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        float k = 1;
        if (jitter > 0) {
            float n =
                hash01(static_cast<unsigned>(i), seed, 7u) * 0.6f +
                valueNoise2(v[i].x * 1.7f + v[i].z * 3.1f, v[i].y * 1.9f + v[i].z, seed) * 0.4f;
            // n lies in 0 to 1, so k stays within 1 - jitter and 1 + jitter; n = 0.75 with jitter
            // 0.28 gives 1.14.
            k = 1 + (n - 0.5f) * 2 * jitter;
        }
        pts[i] = center + scale(v[i] * k, radii);
    }
    // Each face is shaded from this saved colour, so the variation does not pile up, and the
    // caller's colour is put back at the end.
    Color base = color_;
    for (size_t i = 0; i < f.size(); ++i) {
        auto& tri = f[i];
        if (colorJitter > 0)
            color_ =
                shade(base, (hash01(static_cast<unsigned>(i), seed, 3u) - 0.5f) * 2 * colorJitter);
        Vec3 a = pts[tri[0]], b = pts[tri[1]], c = pts[tri[2]];
        triangleFacing(a, b, c, (a + b + c) * (1.0f / 3) - center);
    }
    color_ = base;
}

void MeshBuilder::reserveTriangles(size_t count) {
    size_t corners = mesh_.indices.size() + 3 * count;
    mesh_.positions.reserve(corners);
    mesh_.colors.reserve(corners);
    mesh_.indices.reserve(corners);
}

Mesh MeshBuilder::build() {
    Mesh m = std::move(mesh_);
    // A fresh mesh makes the builder usable again after the move. Its colour and its frames carry
    // over to what is built next.
    mesh_ = Mesh{};
    m.computeFlatNormals();
    return m;
}

}  // namespace dig
