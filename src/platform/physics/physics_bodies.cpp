// Collider shapes and Bullet bodies: building them from the components' descriptions and
// keeping their poses, masses and pending pushes in step with the scene.
//
// Sections: shapes | bodies
#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_library.h"
#include "platform/physics/internal/physics_world.h"
#include "platform/physics/internal/poses.h"

namespace dig {

using detail::BodyRec;
using detail::ColliderRec;
using detail::nearIdentity;
using detail::poseOf;
using detail::shapePose;

// ---------------------------------------------------------------- shapes

namespace {

// Vertex positions of a mesh, scaled, with duplicates (flat-shaded corners) merged.
std::vector<btVector3> hullPoints(const Mesh& m, Vec3 s) {
    std::vector<btVector3> out;
    std::unordered_map<uint64_t, bool> seen;
    for (const Vec3& p : m.positions) {
        auto q = [](float f) {
            return static_cast<uint64_t>(static_cast<int64_t>(std::lround(f * 1e4f)) & 0x1fffff);
        };
        uint64_t key = (q(p.x) << 42) | (q(p.y) << 21) | q(p.z);
        if (!seen.emplace(key, true).second) continue;
        out.emplace_back(p.x * s.x, p.y * s.y, p.z * s.z);
    }
    return out;
}

}  // namespace

bool PhysicsWorld::buildShape(ColliderRec& c) {
    ColliderShape d = c.collider->shape();
    Vec3 s = c.collider->transform().lossyScale();
    Vec3 as{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    c.built = d;
    c.builtScale = s;
    c.shape.reset();
    c.triangles = {};
    auto atLeast = [](float f) { return std::max(f, 1e-3f); };
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            Vec3 h = scale(d.size, as) * 0.5f;
            c.shape = std::make_unique<btBoxShape>(btVector3(
                atLeast(std::fabs(h.x)), atLeast(std::fabs(h.y)), atLeast(std::fabs(h.z))));
            break;
        }
        case ColliderShape::Kind::Sphere:
            c.shape =
                std::make_unique<btSphereShape>(atLeast(d.radius * std::max({as.x, as.y, as.z})));
            break;
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float along = as[axis];
            float across = std::max(as[(axis + 1) % 3], as[(axis + 2) % 3]);
            float r = atLeast(d.radius * across);
            float cyl = std::max(0.0f, d.height * along - 2 * r);
            if (axis == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (axis == 2)
                c.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else
                c.shape = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh: {
            std::shared_ptr<const Mesh> mesh =
                d.meshData ? d.meshData : (d.mesh.empty() ? nullptr : MeshLibrary::get(d.mesh));
            if (!mesh || mesh->positions.empty()) {
                if (!c.warned)
                    Log::error("MeshCollider on " + c.collider->gameObject().path() +
                               " has no mesh to take its shape from");
                c.warned = true;
                return false;
            }
            // Moving bodies use the hull; exact triangles only for fixed scenery.
            if (d.kind == ColliderShape::Kind::TriangleMesh && !c.body &&
                mesh->indices.size() >= 3) {
                c.shape = detail::meshShape(mesh, s, c.triangles);  // its tree shared by content
                break;
            }
            std::vector<btVector3> pts = hullPoints(*mesh, s);
            auto hull = std::make_unique<btConvexHullShape>(
                &pts[0].x(), static_cast<int>(pts.size()), sizeof(btVector3));
            if (pts.size() > 64) {
                btShapeHull reducer(hull.get());
                reducer.buildHull(hull->getMargin());
                hull = std::make_unique<btConvexHullShape>(
                    &reducer.getVertexPointer()[0].x(), reducer.numVertices(), sizeof(btVector3));
            }
            hull->optimizeConvexHull();
            c.shape = std::move(hull);
            break;
        }
    }
    return true;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::configureBody(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    b.kinematic = rb.effectivelyKinematic();
    b.mass = std::max(rb.mass, 1e-4f);
    b.gravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.freezeRotation = rb.freezeRotation;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    btCollisionShape* shape = body.getCollisionShape();
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Kinematic only: no static flag (which a zero mass sets), so that Bullet counts it
        // among the moving bodies, lets it sleep when still and wakes what it pushes.
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
    }
    // Bodies at rest fall asleep (Bullet leaves them out of the step) and wake when something
    // reaches them; a changed body starts awake.
    body.setSleepingThresholds(Physics::kSleepSpeed, Physics::kSleepTurnRate);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
    // Drag as players know it (v /= 1 + drag * step) turned into Bullet's per-second damping.
    auto damping = [](float d) {
        return d <= 0 ? 0.0f : std::clamp(1.0f - std::pow(1.0f + 0.02f * d, -50.0f), 0.0f, 1.0f);
    };
    body.setDamping(damping(rb.drag), damping(rb.angularDrag));
    body.setAngularFactor(rb.freezeRotation ? 0 : 1);
    // Small fast things (stones, debris) sweep their step so that they do not pass through.
    btVector3 centre;
    btScalar radius;
    shape->getBoundingSphere(centre, radius);
    body.setCcdMotionThreshold(b.kinematic ? 0 : radius * 0.5f);
    body.setCcdSweptSphereRadius(radius * 0.4f);
    body.updateInertiaTensor();
    if (b.gravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

// The mass centre of a body that does not name one: the middle of its solid colliders, each
// weighed by its size (a piece whose collider sits off its origin spins about the collider).
Vec3 PhysicsWorld::autoCentre(const BodyRec& b) const {
    btVector3 sum(0, 0, 0);
    btScalar weight = 0;
    for (const ColliderRec* c : b.solids) {
        btVector3 centre;
        btScalar r;
        c->shape->getBoundingSphere(centre, r);
        btScalar w = std::max(r * r * r, btScalar(1e-6f));
        sum += shapePose(*c->collider) * centre * w;
        weight += w;
    }
    if (weight <= 0) return {};
    return fromBt(poseOf(b.rb->transform()).inverse() * (sum / weight));
}

void PhysicsWorld::rebuildBody(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    if (b.inWorld) {
        wakeAround(*b.body);  // what rested on it as it was
        world_->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    const Transform& t = rb.transform();
    b.requestedCom = rb.centerOfMass;
    b.com = rb.centerOfMass != Vec3{} ? rb.centerOfMass : autoCentre(b);
    btTransform frame = poseOf(t) * btTransform(btQuaternion::getIdentity(), toBt(b.com));
    btTransform inv = frame.inverse();
    btCollisionShape* shape = nullptr;
    b.compound.reset();
    for (size_t i = 0; i < b.solids.size(); ++i)
        b.solids[i]->childIndex = static_cast<int>(i);
    if (b.solids.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.1f);
        shape = b.placeholder.get();
    } else if (b.solids.size() == 1 && nearIdentity(inv * shapePose(*b.solids[0]->collider))) {
        shape = b.solids[0]->shape.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ColliderRec* c : b.solids)
            b.compound->addChildShape(inv * shapePose(*c->collider), c->shape.get());
        shape = b.compound.get();
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.tag);
        setPairId(*b.body, b.id);
    }
    b.body->setCollisionShape(shape);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    configureBody(b);
    addBodyToWorld(b);
    b.inWorld = true;
    b.version = t.version();
    b.dirty = false;
}

void PhysicsWorld::syncBodyPose(BodyRec& b) {
    const Transform& t = b.rb->transform();
    unsigned long v = t.version();
    bool partsMoved = b.partsMoved;
    b.partsMoved = false;
    if (v == b.version && !(b.compound && partsMoved)) return;
    btTransform frame = poseOf(t) * btTransform(btQuaternion::getIdentity(), toBt(b.com));
    if (v != b.version) {
        // Kinematic bodies follow their transform (Bullet works out their velocity from the
        // move); a dynamic body whose transform a script moved is teleported there. What
        // slept on it or against it where it was wakes.
        wakeAround(*b.body);
        b.body->setWorldTransform(frame);
        if (!b.kinematic) b.body->setInterpolationWorldTransform(frame);
        b.body->activate(true);
        world_->updateSingleAabb(b.body.get());
        b.version = v;
    }
    if (b.compound) {
        // Colliders on child objects may have moved relative to the body (arm joints).
        btTransform inv = frame.inverse();
        bool changed = false;
        for (ColliderRec* c : b.solids) {
            if (&c->collider->transform() == &t) continue;
            btTransform local = inv * shapePose(*c->collider);
            const btTransform& old = b.compound->getChildTransform(c->childIndex);
            if ((old.getOrigin() - local.getOrigin()).length2() > 1e-10f ||
                std::fabs(std::fabs(old.getRotation().dot(local.getRotation())) - 1) > 1e-7f) {
                b.compound->updateChildTransform(c->childIndex, local, false);
                changed = true;
            }
        }
        if (changed) {
            // A joint moved: the body wakes to push with its moved part, and what rested on
            // the part where it was wakes too.
            wakeAround(*b.body);
            b.compound->recalculateLocalAabb();
            b.body->activate(true);
            world_->updateSingleAabb(b.body.get());
        }
    }
}

void PhysicsWorld::applyPending(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    if (!rb.pending_) return;
    rb.pending_ = false;
    if (b.kinematic) {
        rb.hasPendingVelocity_ = rb.hasPendingAngular_ = false;
        rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingAngularImpulse_ = {};
        return;
    }
    btRigidBody& body = *b.body;
    // A script's push or velocity wakes it (a push of nothing does not).
    if (rb.hasPendingVelocity_ || rb.hasPendingAngular_ || rb.pendingForce_ != Vec3{} ||
        rb.pendingTorque_ != Vec3{} || rb.pendingImpulse_ != Vec3{} ||
        rb.pendingAngularImpulse_ != Vec3{})
        body.activate(true);
    if (rb.hasPendingVelocity_) body.setLinearVelocity(toBt(rb.pendingVelocity_));
    if (rb.hasPendingAngular_) body.setAngularVelocity(toBt(rb.pendingAngular_));
    rb.hasPendingVelocity_ = rb.hasPendingAngular_ = false;
    if (rb.pendingForce_ != Vec3{}) body.applyCentralForce(toBt(rb.pendingForce_));
    if (rb.pendingTorque_ != Vec3{}) body.applyTorque(toBt(rb.pendingTorque_));
    if (rb.pendingImpulse_ != Vec3{}) body.applyCentralImpulse(toBt(rb.pendingImpulse_));
    if (rb.pendingAngularImpulse_ != Vec3{})
        body.applyTorqueImpulse(toBt(rb.pendingAngularImpulse_));
    rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingAngularImpulse_ = {};
}

void PhysicsWorld::sortBodies() {
    // Parents before children, so that a child body's written pose is not moved afterwards.
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](auto& a, auto& b) { return a->chain.size() < b->chain.size(); });
    bodiesUnsorted_ = false;
}

}  // namespace dig
