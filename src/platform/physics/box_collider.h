// A box collider: `size` metres along the object's local axes, centred on `center`.
#pragma once

#include "platform/physics/collider.h"

namespace dig {

class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 1};
    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& b) const override {
        return b.kind == ColliderShape::Kind::Box && b.center == center && b.size == size;
    }
    static void describe(TypeBuilder<BoxCollider>& t);
};

}  // namespace dig
