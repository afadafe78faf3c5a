// Builds the procedural models out of simple solids. Every solid is added in the builder's
// current frame (a stack of local frames, so a part can be modelled around its own pivot) and
// in the current colour; the result is flat shaded for the low-poly look.
//
// Closed solids orient their faces away from their own centre, so a model never shows
// inside-out faces whatever order the corners were listed in.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/mesh/mesh.h"

namespace dig {

class MeshBuilder {
  public:
    void setColor(Color c) { color_ = c; }
    Color color() const { return color_; }

    // Local frames: push(translation, euler degrees, scale) multiplies onto the current one.
    void push(Vec3 offset, Vec3 eulerDeg = {}, Vec3 scale = Vec3::one());
    void pop();

    // One triangle whose front (cross(b - a, c - a)) faces `outward` (a direction).
    void triangleFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
    // Triangle and quad with the winding as given (front = cross(b - a, c - a)).
    void triangle(Vec3 a, Vec3 b, Vec3 c);
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);

    void box(Vec3 center, Vec3 size);
    void box(Vec3 center, Vec3 size, Vec3 eulerDeg);
    // A box whose top face is smaller (or larger) than its bottom: size x/z at the bottom,
    // topScale x/z of the top relative to the bottom, topShift moves the top along z.
    void taperedBox(Vec3 center, Vec3 size, float topScaleX, float topScaleZ, float topShiftZ = 0);
    // Round solids between two points.
    void cylinder(Vec3 a, Vec3 b, float radius, int segments);
    void frustum(Vec3 a, Vec3 b, float radiusA, float radiusB, int segments);
    void cone(Vec3 base, Vec3 tip, float radius, int segments) {
        frustum(base, tip, radius, 0, segments);
    }
    // An outline in the (z, y) plane extruded along x from x0 to x1 (side profiles of booms,
    // buckets, beds); the outline's convex hull is what is built.
    void prismX(const std::vector<Vec2>& zy, float x0, float x1);
    // A sphere of low-poly faces; `jitter` > 0 pushes each corner in or out by noise (rocks).
    void icosphere(Vec3 center, Vec3 radii, int subdivisions, float jitter = 0, unsigned seed = 0,
                   float colorJitter = 0);
    // A tube of boxes along a polyline (handrails, pipes), square cross-section.
    void beam(Vec3 a, Vec3 b, float thickness);

    // Room for this many more triangles (big grids such as the terrain know their count).
    void reserveTriangles(size_t count);
    size_t triangleCount() const { return mesh_.indices.size() / 3; }
    Mesh build();  // flat normals and bounds; the builder is empty afterwards

  private:
    Vec3 tp(Vec3 p) const { return frames_.empty() ? p : frames_.back().transformPoint(p); }
    void addRaw(Vec3 a, Vec3 b, Vec3 c, Color col);
    Mesh mesh_;
    Color color_{1, 1, 1, 1};
    std::vector<Mat4> frames_;
};

// A colour a little lighter or darker (amount in -1..1), for per-face variety.
Color shade(Color c, float amount);
// Hash-based value noise in 0..1, smooth, and a few octaves of it.
float valueNoise2(float x, float y, unsigned seed);
float fbm2(float x, float y, unsigned seed, int octaves);
float hash01(unsigned a, unsigned b = 0, unsigned c = 0);
// The convex hull of points, counter-clockwise, no repeated or collinear corners.
std::vector<Vec2> convexHull(std::vector<Vec2> points);

}  // namespace dig
