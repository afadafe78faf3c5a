// The physics world on Bullet, private to the physics module. Everything else uses the
// folder's public headers (colliders, rigidbody.h, physics.h, step_listener.h, wheel_rig.h),
// which carry no Bullet types.
//
// Every physics step: structure and poses are brought in from the scene (sync), step listeners
// (vehicles) run, Bullet advances exactly one step of the engine's fixed length, dynamic bodies
// write their poses back, and the contacts of the step become trigger and collision messages.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/subsystem.h"
#include "platform/physics/collider.h"
#include "platform/physics/internal/mesh_trees.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/step_listener.h"

namespace dig {

namespace detail {

struct BodyRec;
struct ColliderRec;
class PairTable;

// Broadphase groups: which kinds of things may meet, checked by Bullet on the objects' own
// bits for every overlap it finds (pairWanted has the rules in full; it is asked only when a
// body with a body above it, or a trigger riding on a body, is one of the two).
enum PairGroup : int {
    kScenery = 1 << 0,    // fixed solid collider
    kVolume = 1 << 1,     // fixed trigger collider
    kKinematic = 1 << 2,  // kinematic body
    kDynamic = 1 << 3,    // dynamic body
    kRiding = 1 << 4,     // trigger collider riding on a body
    kFamily = 1 << 5,     // may meet its own family: ask pairWanted
};

// What a Bullet object's user pointer leads to: one collider (scenery, triggers) or a body.
struct ObjTag {
    ColliderRec* single = nullptr;
    BodyRec* body = nullptr;
};

// One cache line of it is all that every step's sync reads of a collider nothing happened to.
struct alignas(64) ColliderRec {
    Collider* collider = nullptr;
    const Transform* tf = nullptr;  // the collider's own transform
    unsigned long version = ~0ul;   // transform version of the last pose/scale check
    bool placed = false;
    bool trigger = false;  // as placed
    enum class Kind : uint8_t { Box, Sphere, Capsule, Other } kind = Kind::Other;
    ColliderShape built;      // its kind, centre and sizes first: in the same line
    BodyRec* body = nullptr;  // owner; null for fixed scenery
    std::unique_ptr<btCollisionObject> object;  // scenery and triggers have their own object
    uint64_t id = 0;
    Ref<Collider> ref;
    std::vector<const Transform*> chain;  // own transform and ancestors when placed
    Vec3 builtScale{};
    detail::MeshTriangles triangles;  // what a triangle-mesh shape reads (before it: freed after)
    std::unique_ptr<btCollisionShape> shape;
    ObjTag tag;
    int childIndex = -1;  // place in the body's compound
    bool warned = false;
};

struct BodyRec {
    uint64_t id = 0;
    Rigidbody* rb = nullptr;
    Transform* tf = nullptr;  // the body's object's transform
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::vector<ColliderRec*> solids;
    std::vector<const Transform*> chain;
    BodyRec* parentBody = nullptr;  // nearest body above this one in the hierarchy
    unsigned long version = ~0ul;   // transform version after the last pose exchange
    bool dirty = true;              // shape or mass must be rebuilt
    bool partsMoved = false;        // a solid collider's transform changed since the last sync
    bool inWorld = false;
    ObjTag tag;
    // As applied to Bullet.
    bool kinematic = false;
    float mass = 0;
    bool gravity = true;
    float drag = -1, angularDrag = -1;
    bool freezeRotation = false;
    Vec3 com{};           // the mass centre used, local to the object (unscaled)
    Vec3 requestedCom{};  // Rigidbody::centerOfMass when built
    btVector3 preStepVelocity{0, 0, 0};
};

}  // namespace detail

class PhysicsWorld : public Subsystem {
  public:
    static PhysicsWorld& get();
    // False once the world is gone at program exit (components freed after it skip it).
    static bool alive();
    ~PhysicsWorld() override;

    const char* subsystemName() const override { return "physics"; }
    void fixedStep(float dt) override;
    void resetWorld() override;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);

    // Brings structure and poses in from the scene (done before every step and ray cast).
    void sync();
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    // The Bullet body of a Rigidbody once it has reached the simulation (after a sync).
    btRigidBody* bulletBody(const Rigidbody& rb) const;
    detail::BodyRec* bodyRec(const Rigidbody& rb) const { return rb.rec_; }
    // Whether a Bullet object is something solid that a ray or wheel of `self` may stand on.
    bool isSolidFor(const btCollisionObject* o, const detail::BodyRec* self) const;
    static bool related(const detail::BodyRec* a, const detail::BodyRec* b);

    // Vehicles and other actors that act right before / after each Bullet step.
    using StepListener = PhysicsStepListener;
    void addListener(StepListener* l);
    void removeListener(StepListener* l);

    long steps() const { return steps_; }
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    bool raycast(const Ray& ray, float maxDistance, bool hitTriggers, RaycastHit* closest,
                 std::vector<RaycastHit>* all);

    // Fixed scenery colliders and their world shapes (the navigation mesh is built from them).
    std::vector<Collider*> colliders() const;
    // Rigidbody / Collider of a Bullet object (vehicle wheels report what they stand on).
    Collider* colliderOf(const btCollisionObject* o, int childIndex) const;

    bool pairWanted(const detail::ObjTag& a, const detail::ObjTag& b) const;

  private:
    PhysicsWorld();
    struct Delivery;

    void place(detail::ColliderRec& c);
    void unplace(detail::ColliderRec& c);
    bool chainChanged(const std::vector<const Transform*>& chain, const Transform& t) const;
    static std::vector<const Transform*> chainOf(const Transform& t);
    Rigidbody* findBody(const Transform& t) const;
    bool buildShape(detail::ColliderRec& c);
    void rebuildBody(detail::BodyRec& b);
    Vec3 autoCentre(const detail::BodyRec& b) const;
    void configureBody(detail::BodyRec& b);
    void syncBodyPose(detail::BodyRec& b);
    // Scenery or a trigger moved by a script (or riding on a body): the new pose, and the
    // sleeping bodies around it woken.
    void moveObject(detail::ColliderRec& c);
    void addBodyToWorld(detail::BodyRec& b);
    void wakeAround(const btCollisionObject& o);
    void wakeAll();
    void applyPending(detail::BodyRec& b);
    void writeBack();
    void collectContacts();
    void purgePairs(uint64_t colliderId);
    void sortBodies();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<detail::ColliderRec>> colliders_;
    std::vector<std::unique_ptr<detail::BodyRec>> bodies_;
    std::vector<StepListener*> listeners_;
    bool ownersDirty_ = false;
    bool bodiesUnsorted_ = false;
    uint64_t nextId_ = 1;
    long steps_ = 0;
    Vec3 gravity_{0, -9.81f, 0};

    // The pairs touching as of the last step.
    std::unique_ptr<detail::PairTable> pairs_;
};

// What a Bullet object's pairs are counted under, kept on the object itself so that the
// contact walk reads Bullet's memory only: a body's id for its solid colliders, a collider's
// own id for scenery and triggers.
inline void setPairId(btCollisionObject& o, uint64_t id) {
    o.setUserIndex(static_cast<int>(static_cast<uint32_t>(id)));
    o.setUserIndex2(static_cast<int>(static_cast<uint32_t>(id >> 32)));
}
inline uint64_t pairIdOf(const btCollisionObject& o) {
    return static_cast<uint64_t>(static_cast<uint32_t>(o.getUserIndex())) |
           static_cast<uint64_t>(static_cast<uint32_t>(o.getUserIndex2())) << 32;
}

// Bullet <-> engine conversions (same axes and handedness convention, one to one).
inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace dig
