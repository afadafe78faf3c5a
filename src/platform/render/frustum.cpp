/*
 * Tests spheres against the six clip planes of a matrix, and finds the largest axis scale of a
 * matrix so that callers can enlarge a radius to match.
 */
#include "platform/render/internal/frustum.h"

#include <algorithm>
#include <cmath>

namespace dig {

Frustum::Frustum(const Mat4& m) {
    auto row = [&](int r) { return Plane{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Plane p, Plane q, float s) {
        return Plane{p.a + s * q.a, p.b + s * q.b, p.c + s * q.c, p.d + s * q.d};
    };
    // A point is inside when -w <= x <= w, so w + x >= 0 and w - x >= 0 give a plane each; y and z
    // follow alike.
    planes_[0] = add(r3, r0, 1);
    planes_[1] = add(r3, r0, -1);
    planes_[2] = add(r3, r1, 1);
    planes_[3] = add(r3, r1, -1);
    planes_[4] = add(r3, r2, 1);
    planes_[5] = add(r3, r2, -1);
    // Unit normals turn the plane equation into a distance that can be compared with a radius.
    for (Plane& p : planes_) {
        float l = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        if (l > 0) p = {p.a / l, p.b / l, p.c / l, p.d / l};
    }
}

bool Frustum::sphereVisible(Vec3 c, float r) const {
    for (const Plane& p : planes_)
        if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -r) return false;
    return true;
}

float maxScale(const Mat4& m) {
    float s = 0;
    for (int c = 0; c < 3; ++c)
        s = std::max(s, std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) +
                                  m.at(2, c) * m.at(2, c)));
    return s;
}

}  // namespace dig
