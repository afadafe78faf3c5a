// The collider kinds' shapes and fields.
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace dig {

// Needs gameObject to be set.
Transform& Collision::transform() const {
    return gameObject->transform();
}

// Fills in what BoxCollider::hasShape() compares; the fields of other kinds keep their defaults. A
// field added here must be compared there too, or a change to it would go unnoticed.
ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}
void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCommon(t);
    t.field("size", &BoxCollider::size);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}
void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    describeCommon(t);
    t.field("radius", &SphereCollider::radius);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}
void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCommon(t);
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

// The collider's own mesh name comes first; only when it is empty is the renderer on the same
// object asked. With neither, name and data both stay empty.
ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    s.center = center;
    s.mesh = mesh;
    if (s.mesh.empty())
        if (auto* r = gameObject().getComponent<MeshRenderer>()) {
            s.mesh = r->mesh;
            s.meshData = r->meshData();  // also a mesh the renderer was given at run time
        }
    return s;
}
// Mirrors shape() branch by branch without building the description, so a choice changed in one
// must be changed in the other.
bool MeshCollider::hasShape(const ColliderShape& b) const {
    auto kind = convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    if (b.kind != kind || b.center != center) return false;
    // shape() sets no data for a named mesh, so a description carrying data came from a renderer
    // and differs even under the same name.
    if (!mesh.empty()) return b.mesh == mesh && !b.meshData;
    // Data is compared by pointer: another mesh object counts as a new shape, while the same
    // object edited in place does not.
    if (auto* r = gameObject().getComponent<MeshRenderer>())
        return b.mesh == r->mesh && b.meshData == r->meshData();
    return b.mesh.empty() && !b.meshData;
}
void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    describeCommon(t);
    t.field("convex", &MeshCollider::convex);
    t.field("mesh", &MeshCollider::mesh);
}

}  // namespace dig
