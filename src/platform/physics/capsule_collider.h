// A capsule collider: `height` end to end along the axis `direction` (0 x, 1 y, 2 z).
#pragma once

#include "platform/physics/collider.h"

namespace dig {

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& b) const override {
        return b.kind == ColliderShape::Kind::Capsule && b.center == center && b.radius == radius &&
               b.height == height && b.direction == direction;
    }
    static void describe(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace dig
