// Colliders: the shapes scene objects touch each other with. A collider belongs to the body of
// the nearest Rigidbody on its own object or above it; without one it is fixed scenery that
// follows its transform. A trigger collider reports enter / stay / leave instead of pushing.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"
#include "platform/mesh/mesh.h"

namespace dig {

class Rigidbody;
class Collider;
class Transform;

namespace detail {
struct ColliderRec;
}

// One solid contact as both objects' scripts see it in onCollisionEnter.
struct Collision {
    GameObject* gameObject = nullptr;  // the other object (the collider's own object)
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other body; null for fixed scenery
    Vec3 point;                        // a contact point, world space
    Vec3 normal;                       // unit, pointing from the other object towards this one
    Vec3 relativeVelocity;             // the other's velocity minus this one's, at first touch
    Transform& transform() const;
};

// A plain description of a collider's shape, in the collider's own unscaled space.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };
    Kind kind = Kind::Box;
    Vec3 center{};
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule, end to end
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    std::string mesh;     // mesh library name (mesh kinds)
    std::shared_ptr<const Mesh>
        meshData;  // or the mesh itself (a renderer's, maybe made at run time)
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{};

    virtual ColliderShape shape() const = 0;
    // Whether shape() would describe `built` (checked before every physics step, so the kinds
    // compare their own fields without building a description).
    virtual bool hasShape(const ColliderShape& built) const { return shape() == built; }
    // The body this collider moves with; null for fixed scenery.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Fields every collider kind shares ("enabled", "isTrigger", "center").
    template <class T>
    static void describeCommon(TypeBuilder<T>& t) {
        t.template property<bool>(
            "enabled", [](T& c) { return c.enabled(); },
            [](T& c, const bool& on) { c.setEnabled(on); });
        t.template property<bool>(
            "isTrigger", [](T& c) { return c.isTrigger; },
            [](T& c, const bool& on) { c.isTrigger = on; });
        t.template property<Vec3>(
            "center", [](T& c) { return c.center; }, [](T& c, const Vec3& v) { c.center = v; });
    }

  private:
    friend class PhysicsWorld;
    detail::ColliderRec* rec_ = nullptr;
};

}  // namespace dig
