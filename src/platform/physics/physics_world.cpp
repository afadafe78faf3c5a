// The physics world: structure (which collider belongs to which body), shapes, poses, the step.
// Contacts, messages and ray casts are in physics_contacts.cpp.
//
// Sections: set-up | registration | placement | shapes | bodies | the step
#include "platform/physics/internal/physics_world.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_library.h"
#include "platform/physics/internal/physics_pairs.h"

namespace dig {

using detail::BodyRec;
using detail::ColliderRec;
using detail::ObjTag;

namespace {

bool g_alive = false;

// Which pairs Bullet looks at in detail: the rules players know from the usual engine.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld* world;
    explicit PairFilter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* ta = static_cast<const ObjTag*>(a->getUserPointer());
        auto* tb = static_cast<const ObjTag*>(b->getUserPointer());
        if (!ta || !tb) {
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        }
        return world->pairWanted(*ta, *tb);
    }
};

btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

// The pose of a collider's shape: its object's pose moved by the scaled centre.
btTransform shapePose(const Collider& c) {
    const Transform& t = c.transform();
    Vec3 p = t.position() + t.rotation() * scale(c.center, t.lossyScale());
    return btTransform(toBt(t.rotation()), toBt(p));
}

bool nearIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-10f &&
           std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

}  // namespace

// ---------------------------------------------------------------- set-up

bool PhysicsWorld::alive() { return g_alive; }

PhysicsWorld& PhysicsWorld::get() {
    static PhysicsWorld w;
    return w;
}

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    world_->setGravity(toBt(gravity_));
    filter_ = std::make_unique<PairFilter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    now_ = new std::map<PairKey, PairInfo>();
    prev_ = new std::map<PairKey, PairInfo>();
    g_alive = true;
}

PhysicsWorld::~PhysicsWorld() {
    g_alive = false;
    for (auto& c : colliders_)
        if (c->collider) c->collider->rec_ = nullptr;
    for (auto& b : bodies_)
        if (b->rb) b->rb->rec_ = nullptr;
    for (auto& c : colliders_)
        if (c->object) world_->removeCollisionObject(c->object.get());
    for (auto& b : bodies_)
        if (b->inWorld) world_->removeRigidBody(b->body.get());
    colliders_.clear();
    bodies_.clear();
    delete now_;
    delete prev_;
}

void PhysicsWorld::resetWorld() {
    // Scenes are gone by now; anything left (objects that outlived their scene) is dropped.
    while (!colliders_.empty()) removeCollider(*colliders_.back()->collider);
    while (!bodies_.empty()) removeBody(*bodies_.back()->rb);
    now_->clear();
    prev_->clear();
    listeners_.clear();
    steps_ = 0;
    setGravity({0, -9.81f, 0});
    Physics::queriesHitTriggers = true;
}

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    for (auto& b : bodies_)
        if (b->body && b->gravity) b->body->setGravity(toBt(g));
}

void PhysicsWorld::addListener(StepListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}
void PhysicsWorld::removeListener(StepListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& c) {
    if (c.rec_) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->id = nextId_++;
    rec->collider = &c;
    rec->ref = &c;
    rec->tag.single = rec.get();
    c.rec_ = rec.get();
    colliders_.push_back(std::move(rec));
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderRec* rec = c.rec_;
    if (!rec) return;
    unplace(*rec);
    purgePairs(rec->id);
    c.rec_ = nullptr;
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [rec](auto& u) { return u.get() == rec; }),
                     colliders_.end());
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.rec_) return;
    auto rec = std::make_unique<BodyRec>();
    rec->id = nextId_++;
    rec->rb = &rb;
    rec->tag.body = rec.get();
    rb.rec_ = rec.get();
    bodies_.push_back(std::move(rec));
    ownersDirty_ = true;
    bodiesUnsorted_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyRec* rec = rb.rec_;
    if (!rec) return;
    // Its colliders become scenery or join a body further up at the next sync.
    for (auto& c : colliders_)
        if (c->body == rec) unplace(*c);
    for (auto& b : bodies_)
        if (b->parentBody == rec) b->parentBody = nullptr;
    if (rec->inWorld) world_->removeRigidBody(rec->body.get());
    purgePairs(rec->id);
    rb.rec_ = nullptr;
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                                 [rec](auto& u) { return u.get() == rec; }),
                  bodies_.end());
    ownersDirty_ = true;
}

btRigidBody* PhysicsWorld::bulletBody(const Rigidbody& rb) const {
    return rb.rec_ && rb.rec_->inWorld ? rb.rec_->body.get() : nullptr;
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> out;
    for (auto& c : colliders_) out.push_back(c->collider);
    return out;
}

// ---------------------------------------------------------------- placement

std::vector<const Transform*> PhysicsWorld::chainOf(const Transform& t) {
    std::vector<const Transform*> out;
    for (const Transform* p = &t; p; p = p->parent()) out.push_back(p);
    return out;
}

bool PhysicsWorld::chainChanged(const std::vector<const Transform*>& chain,
                                const Transform& t) const {
    const Transform* p = &t;
    for (const Transform* link : chain) {
        if (p != link) return true;
        p = p->parent();
    }
    return p != nullptr;
}

Rigidbody* PhysicsWorld::findBody(const Transform& t) const {
    for (const Transform* p = &t; p; p = p->parent())
        for (auto& comp : p->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->rec_) return rb;
    return nullptr;
}

bool PhysicsWorld::related(const BodyRec* a, const BodyRec* b) {
    if (!a || !b) return false;
    for (const BodyRec* p = a; p; p = p->parentBody)
        if (p == b) return true;
    for (const BodyRec* p = b; p; p = p->parentBody)
        if (p == a) return true;
    return false;
}

bool PhysicsWorld::pairWanted(const ObjTag& ta, const ObjTag& tb) const {
    const BodyRec* ba = ta.body ? ta.body : ta.single->body;
    const BodyRec* bb = tb.body ? tb.body : tb.single->body;
    if (related(ba, bb)) return false;  // a vehicle never touches its own parts
    if (ta.body && ta.body->solids.empty()) return false;
    if (tb.body && tb.body->solids.empty()) return false;
    bool trigA = ta.single && ta.single->trigger;
    bool trigB = tb.single && tb.single->trigger;
    if (trigA || trigB) return ba || bb;  // a trigger needs a body on one side
    bool dynA = ta.body && !ta.body->kinematic;
    bool dynB = tb.body && !tb.body->kinematic;
    return dynA || dynB;
}

void PhysicsWorld::unplace(ColliderRec& c) {
    if (c.object) {
        world_->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    if (c.body) {
        auto& s = c.body->solids;
        if (std::find(s.begin(), s.end(), &c) != s.end()) {
            s.erase(std::remove(s.begin(), s.end(), &c), s.end());
            c.body->dirty = true;
        }
    }
    c.body = nullptr;
    c.childIndex = -1;
    c.placed = false;
}

void PhysicsWorld::place(ColliderRec& c) {
    unplace(c);
    const Transform& t = c.collider->transform();
    c.chain = chainOf(t);
    c.placed = true;
    Rigidbody* rb = findBody(t);
    c.body = rb ? rb->rec_ : nullptr;
    c.trigger = c.collider->isTrigger;
    c.version = t.version();
    if (!buildShape(c)) return;
    if (c.body && !c.trigger) {
        c.body->solids.push_back(&c);
        c.body->dirty = true;
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserPointer(&c.tag);
    int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (c.body) {
        // A trigger riding on a body: moved by hand every step, never asleep.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        c.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        c.object->setActivationState(ISLAND_SLEEPING);
    }
    c.object->setCollisionFlags(flags);
    c.object->setWorldTransform(shapePose(*c.collider));
    world_->addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::syncObjectPose(ColliderRec& c, bool force) {
    if (!c.object) return;
    unsigned long v = c.collider->transform().version();
    if (!force && v == c.version && !c.body) return;
    c.object->setWorldTransform(shapePose(*c.collider));
    world_->updateSingleAabb(c.object.get());
}

// ---------------------------------------------------------------- shapes

namespace {

// Vertex positions of a mesh, scaled, with duplicates (flat-shaded corners) merged.
std::vector<btVector3> hullPoints(const Mesh& m, Vec3 s) {
    std::vector<btVector3> out;
    std::unordered_map<uint64_t, bool> seen;
    for (const Vec3& p : m.positions) {
        auto q = [](float f) { return static_cast<uint64_t>(static_cast<int64_t>(std::lround(f * 1e4f)) & 0x1fffff); };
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
    c.triangles.reset();
    auto atLeast = [](float f) { return std::max(f, 1e-3f); };
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            Vec3 h = scale(d.size, as) * 0.5f;
            c.shape = std::make_unique<btBoxShape>(
                btVector3(atLeast(std::fabs(h.x)), atLeast(std::fabs(h.y)), atLeast(std::fabs(h.z))));
            break;
        }
        case ColliderShape::Kind::Sphere:
            c.shape = std::make_unique<btSphereShape>(
                atLeast(d.radius * std::max({as.x, as.y, as.z})));
            break;
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float along = as[axis];
            float across = std::max(as[(axis + 1) % 3], as[(axis + 2) % 3]);
            float r = atLeast(d.radius * across);
            float cyl = std::max(0.0f, d.height * along - 2 * r);
            if (axis == 0) c.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (axis == 2) c.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else c.shape = std::make_unique<btCapsuleShape>(r, cyl);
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
            if (d.kind == ColliderShape::Kind::TriangleMesh && !c.body && mesh->indices.size() >= 3) {
                c.triangles = std::make_unique<btTriangleMesh>();
                const auto& P = mesh->positions;
                for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                    auto v = [&](uint32_t k) { return toBt(scale(P[k], s)); };
                    c.triangles->addTriangle(v(mesh->indices[i]), v(mesh->indices[i + 1]),
                                             v(mesh->indices[i + 2]));
                }
                c.shape = std::make_unique<btBvhTriangleMeshShape>(c.triangles.get(), true);
                break;
            }
            std::vector<btVector3> pts = hullPoints(*mesh, s);
            auto hull = std::make_unique<btConvexHullShape>(&pts[0].x(), static_cast<int>(pts.size()),
                                                            sizeof(btVector3));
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
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
    }
    body.setActivationState(DISABLE_DEACTIVATION);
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
    for (size_t i = 0; i < b.solids.size(); ++i) b.solids[i]->childIndex = static_cast<int>(i);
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
    }
    b.body->setCollisionShape(shape);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    configureBody(b);
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    b.version = t.version();
    b.dirty = false;
}

void PhysicsWorld::syncBodyPose(BodyRec& b) {
    const Transform& t = b.rb->transform();
    unsigned long v = t.version();
    btTransform frame = poseOf(t) * btTransform(btQuaternion::getIdentity(), toBt(b.com));
    if (v != b.version) {
        // Kinematic bodies follow their transform (Bullet works out their velocity from the
        // move); a dynamic body whose transform a script moved is teleported there.
        b.body->setWorldTransform(frame);
        if (!b.kinematic) b.body->setInterpolationWorldTransform(frame);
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
            b.compound->recalculateLocalAabb();
            world_->updateSingleAabb(b.body.get());
        }
    }
}

void PhysicsWorld::applyPending(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        rb.hasPendingVelocity_ = rb.hasPendingAngular_ = false;
        rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingAngularImpulse_ = {};
        return;
    }
    if (rb.hasPendingVelocity_) body.setLinearVelocity(toBt(rb.pendingVelocity_));
    if (rb.hasPendingAngular_) body.setAngularVelocity(toBt(rb.pendingAngular_));
    rb.hasPendingVelocity_ = rb.hasPendingAngular_ = false;
    if (rb.pendingForce_ != Vec3{}) body.applyCentralForce(toBt(rb.pendingForce_));
    if (rb.pendingTorque_ != Vec3{}) body.applyTorque(toBt(rb.pendingTorque_));
    if (rb.pendingImpulse_ != Vec3{}) body.applyCentralImpulse(toBt(rb.pendingImpulse_));
    if (rb.pendingAngularImpulse_ != Vec3{}) body.applyTorqueImpulse(toBt(rb.pendingAngularImpulse_));
    rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingAngularImpulse_ = {};
}

void PhysicsWorld::sortBodies() {
    // Parents before children, so that a child body's written pose is not moved afterwards.
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](auto& a, auto& b) { return a->chain.size() < b->chain.size(); });
    bodiesUnsorted_ = false;
}

void PhysicsWorld::sync() {
    // Hierarchy: which body each collider belongs to, and which body sits above which.
    for (auto& b : bodies_)
        if (ownersDirty_ || chainChanged(b->chain, b->rb->transform())) {
            b->chain = chainOf(b->rb->transform());
            b->version = ~0ul;  // the pose is read afresh after a move in the hierarchy
            Rigidbody* above = b->rb->transform().parent() ? findBody(*b->rb->transform().parent()) : nullptr;
            BodyRec* pb = above ? above->rec_ : nullptr;
            if (pb != b->parentBody) {
                b->parentBody = pb;
                b->dirty = true;  // re-entering the world refreshes which pairs are wanted
            }
            bodiesUnsorted_ = true;
        }
    for (auto& c : colliders_) {
        ColliderRec& r = *c;
        const Transform& t = r.collider->transform();
        if (!r.placed || ownersDirty_ || chainChanged(r.chain, t)) {
            Rigidbody* rb = findBody(t);
            BodyRec* owner = rb ? rb->rec_ : nullptr;
            if (!r.placed || owner != r.body) {
                place(r);
                continue;
            }
            r.chain = chainOf(t);
            r.version = ~0ul;
        }
        // The shape: fields or scale changed since it was built.
        bool rebuild = r.trigger != r.collider->isTrigger || !(r.collider->shape() == r.built);
        unsigned long v = t.version();
        if (!rebuild && v != r.version) {
            Vec3 s = t.lossyScale();
            rebuild = std::fabs(s.x - r.builtScale.x) + std::fabs(s.y - r.builtScale.y) +
                          std::fabs(s.z - r.builtScale.z) > 1e-5f;
        }
        if (rebuild) {
            place(r);
            continue;
        }
        syncObjectPose(r, false);
        r.version = v;
    }
    ownersDirty_ = false;
    if (bodiesUnsorted_) sortBodies();
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->rb;
        if (b->dirty || b->requestedCom != rb.centerOfMass) {
            rebuildBody(*b);
        } else if (b->kinematic != rb.effectivelyKinematic() || b->mass != std::max(rb.mass, 1e-4f) ||
                   b->gravity != rb.useGravity || b->drag != rb.drag ||
                   b->angularDrag != rb.angularDrag || b->freezeRotation != rb.freezeRotation) {
            bool wasKinematic = b->kinematic;
            world_->removeRigidBody(b->body.get());
            configureBody(*b);
            if (wasKinematic && !b->kinematic) {
                // Released from script control: it starts from rest where it stands.
                b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
                b->body->setLinearVelocity(btVector3(0, 0, 0));
                b->body->setAngularVelocity(btVector3(0, 0, 0));
            }
            world_->addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
        }
        syncBodyPose(*b);
        applyPending(*b);
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::writeBack() {
    for (auto& b : bodies_) {
        if (!b->inWorld || b->kinematic) continue;
        const btTransform& f = b->body->getWorldTransform();
        Quat r = fromBt(f.getRotation());
        Vec3 p = fromBt(f.getOrigin()) - r * b->com;
        Transform& t = b->rb->transform();
        t.setPositionAndRotation(p, r);
        b->version = t.version();
    }
}

void PhysicsWorld::fixedStep(float dt) {
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->beforeSync();
    sync();
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->beforeStep(dt);
    for (auto& b : bodies_)
        if (b->inWorld) b->preStepVelocity = b->body->getLinearVelocity();
    // One Bullet step of exactly the engine's fixed length: no accumulator of Bullet's own.
    world_->stepSimulation(dt, 0, dt);
    ++steps_;
    writeBack();
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->afterStep(dt);
    collectContacts();
}

// ---------------------------------------------------------------- component hooks

Collider::~Collider() {
    if (rec_ && g_alive) PhysicsWorld::get().removeCollider(*this);
}
void Collider::onEnable() { PhysicsWorld::get().addCollider(*this); }
void Collider::onDisable() { PhysicsWorld::get().removeCollider(*this); }
void Collider::onDestroy() { PhysicsWorld::get().removeCollider(*this); }

Rigidbody* Collider::attachedRigidbody() const {
    if (rec_ && rec_->placed) return rec_->body ? rec_->body->rb : nullptr;
    for (const Transform* p = &transform(); p; p = p->parent())
        if (auto* rb = p->gameObject().getComponent<Rigidbody>()) return rb;
    return nullptr;
}

Rigidbody::~Rigidbody() {
    if (rec_ && g_alive) PhysicsWorld::get().removeBody(*this);
}
void Rigidbody::onEnable() { PhysicsWorld::get().addBody(*this); }
void Rigidbody::onDisable() { PhysicsWorld::get().removeBody(*this); }
void Rigidbody::onDestroy() { PhysicsWorld::get().removeBody(*this); }

}  // namespace dig
