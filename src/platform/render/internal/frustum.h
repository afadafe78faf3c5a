// The six planes of a view (or of the sun's shadow box), for dropping what lies wholly outside
// it before it is drawn.
#pragma once

#include "platform/engine/math.h"

namespace dig {

class Frustum {
  public:
    // From a view-projection matrix (GL clip space); the planes point inwards.
    explicit Frustum(const Mat4& viewProj);
    // False when a sphere lies wholly outside one of the planes.
    bool sphereVisible(Vec3 center, float radius) const;

  private:
    struct Plane {
        float a, b, c, d;
    };
    Plane planes_[6];
};

// The largest factor by which a model matrix stretches a length (for bounding spheres).
float maxScale(const Mat4& model);

}  // namespace dig
