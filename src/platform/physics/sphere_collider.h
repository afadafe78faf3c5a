// A sphere collider of `radius` metres (scaled by the largest axis of the object's scale).
#pragma once

#include "platform/physics/collider.h"

namespace dig {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& b) const override {
        return b.kind == ColliderShape::Kind::Sphere && b.center == center && b.radius == radius;
    }
    static void describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace dig
