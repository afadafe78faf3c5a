// A collider shaped like a mesh: the mesh of the object's MeshRenderer (also one it was given at
// run time) unless `mesh` names another one. Convex colliders (the hull of the vertices) may move;
// a non-convex one is exact triangles and only suits fixed scenery and kinematic bodies (a dynamic
// body uses its hull).
#pragma once

#include <string>

#include "platform/physics/collider.h"

namespace dig {

class MeshCollider : public Collider {
  public:
    bool convex = false;
    std::string mesh;  // empty: the MeshRenderer's mesh on the same object
    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& built) const override;
    static void describe(TypeBuilder<MeshCollider>& t);
};

}  // namespace dig
