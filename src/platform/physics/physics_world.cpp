// The physics world: set-up, which collider belongs to which body, the sync, the step.
// Shapes and bodies are in physics_bodies.cpp; contacts, messages and ray casts in
// physics_contacts.cpp.
//
// Sections: set-up | registration | placement | sync | the step | component hooks
#include "platform/physics/internal/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/internal/physics_pairs.h"
#include "platform/physics/internal/poses.h"
#include "platform/physics/sphere_collider.h"

namespace dig {

using detail::BodyRec;
using detail::ColliderRec;
using detail::ObjTag;
using detail::poseOf;
using detail::shapePose;

namespace {

bool g_alive = false;

// Which pairs Bullet looks at in detail (pairWanted): never a vehicle with its own parts, a
// trigger only with a body, two solids only when at least one of them is a moving body.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld* world;
    explicit PairFilter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        if (!((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & detail::kFamily))
            return true;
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

}  // namespace

// ---------------------------------------------------------------- set-up

bool PhysicsWorld::alive() {
    return g_alive;
}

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
    // Only moving things get new boxes: whatever the sync moves by hand updates its own.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    pairs_ = std::make_unique<detail::PairTable>();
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
}

void PhysicsWorld::resetWorld() {
    // Scenes are gone by now; anything left (objects that outlived their scene) is dropped.
    while (!colliders_.empty())
        removeCollider(*colliders_.back()->collider);
    while (!bodies_.empty())
        removeBody(*bodies_.back()->rb);
    pairs_->clear();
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
    wakeAll();  // resting bodies feel the new pull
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
    rec->tf = &c.transform();
    using Kind = ColliderRec::Kind;
    rec->kind = dynamic_cast<BoxCollider*>(&c)       ? Kind::Box
                : dynamic_cast<SphereCollider*>(&c)  ? Kind::Sphere
                : dynamic_cast<CapsuleCollider*>(&c) ? Kind::Capsule
                                                     : Kind::Other;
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
    rec->tf = &rb.transform();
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
    if (rec->inWorld) {
        wakeAround(*rec->body);  // what rested on it or leant against it
        world_->removeRigidBody(rec->body.get());
    }
    purgePairs(rec->id);
    rb.rec_ = nullptr;
    bodies_.erase(
        std::remove_if(bodies_.begin(), bodies_.end(), [rec](auto& u) { return u.get() == rec; }),
        bodies_.end());
    ownersDirty_ = true;
}

btRigidBody* PhysicsWorld::bulletBody(const Rigidbody& rb) const {
    return rb.rec_ && rb.rec_->inWorld ? rb.rec_->body.get() : nullptr;
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> out;
    for (auto& c : colliders_)
        out.push_back(c->collider);
    return out;
}

// ---------------------------------------------------------------- placement

std::vector<const Transform*> PhysicsWorld::chainOf(const Transform& t) {
    std::vector<const Transform*> out;
    for (const Transform* p = &t; p; p = p->parent())
        out.push_back(p);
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

// Asked by Bullet for every overlap of two boxes it finds in every step, so the cheap rules
// come first and the family walk only for bodies that have one.
bool PhysicsWorld::pairWanted(const ObjTag& ta, const ObjTag& tb) const {
    if (ta.body && ta.body->solids.empty()) return false;
    if (tb.body && tb.body->solids.empty()) return false;
    const BodyRec* ba = ta.body ? ta.body : ta.single->body;
    const BodyRec* bb = tb.body ? tb.body : tb.single->body;
    bool trigA = ta.single && ta.single->trigger;
    bool trigB = tb.single && tb.single->trigger;
    if (trigA || trigB) {
        if (!ba && !bb) return false;  // a trigger needs a body on one side
    } else {
        bool dynA = ta.body && !ta.body->kinematic;
        bool dynB = tb.body && !tb.body->kinematic;
        if (!dynA && !dynB) return false;
    }
    if (!ba || !bb) return true;
    if (ba == bb) return false;  // a body's own triggers
    if (!ba->parentBody && !bb->parentBody) return true;
    return !related(ba, bb);  // a vehicle never touches its own parts
}

void PhysicsWorld::unplace(ColliderRec& c) {
    if (c.object) {
        if (!c.body) wakeAround(*c.object);  // what rested on it or lay inside it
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
    setPairId(*c.object, c.id);
    int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (c.body) {
        // A trigger riding on a body: moved with it, never asleep, so that it sees sleeping
        // bodies too (it pushes nothing, so it wakes nothing).
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        c.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        c.object->setActivationState(ISLAND_SLEEPING);
    }
    c.object->setCollisionFlags(flags);
    c.object->setWorldTransform(shapePose(*c.collider));
    using namespace detail;
    int all = kScenery | kVolume | kKinematic | kDynamic | kRiding;
    if (c.body)
        world_->addCollisionObject(c.object.get(), kRiding | kFamily, all);
    else if (c.trigger)
        world_->addCollisionObject(c.object.get(), kVolume, kKinematic | kDynamic | kRiding);
    else
        world_->addCollisionObject(c.object.get(), kScenery, kDynamic | kRiding);
    // Bodies asleep where it appears wake, to be pushed out or to enter it.
    if (!c.body) wakeAround(*c.object);
}

void PhysicsWorld::addBodyToWorld(BodyRec& b) {
    using namespace detail;
    int group = b.kinematic ? kKinematic : kDynamic;
    int mask = b.kinematic ? kVolume | kDynamic | kRiding
                           : kScenery | kVolume | kKinematic | kDynamic | kRiding;
    if (b.solids.empty()) mask = 0;  // nothing to touch with (it falls through everything)
    if (b.parentBody) group |= kFamily;
    world_->addRigidBody(b.body.get(), group, mask);
    b.body->activate(true);
}

void PhysicsWorld::moveObject(ColliderRec& c) {
    if (!c.body) wakeAround(*c.object);  // before the move: what rests on it or lies in it
    c.object->setWorldTransform(shapePose(*c.collider));
    world_->updateSingleAabb(c.object.get());
    if (!c.body) wakeAround(*c.object);  // after: what it now reaches
}

namespace {
// Wakes the dynamic bodies whose boxes overlap the given box.
struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* b = btRigidBody::upcast(o);
            b && !b->isStaticOrKinematicObject() && !b->isActive())
            b->activate(true);
        return true;
    }
};
}  // namespace

void PhysicsWorld::wakeAround(const btCollisionObject& o) {
    // The box the broadphase holds (the shape may already be gone when a body is taken apart).
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
    // A little wider than the box: resting contacts keep their points a little apart.
    btVector3 margin(0.05f, 0.05f, 0.05f);
    Waker waker;
    broadphase_->aabbTest(lo - margin, hi + margin, waker);
}

void PhysicsWorld::wakeAll() {
    for (auto& b : bodies_)
        if (b->inWorld) b->body->activate(true);
}
// ---------------------------------------------------------------- sync

namespace {
// The same bits: a field written since the shape was built reads as changed (a write of the
// same value does not), without the float compares' care for NaN.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whether a collider still has the shape it was built with: the common kinds compared in
// line (every collider is asked before every step).
bool sameShape(const ColliderRec& r) {
    using Kind = ColliderRec::Kind;
    const ColliderShape& b = r.built;
    switch (r.kind) {
        case Kind::Box: {
            auto* c = static_cast<const BoxCollider*>(r.collider);
            return sameBits(c->center, b.center) && sameBits(c->size, b.size);
        }
        case Kind::Sphere: {
            auto* c = static_cast<const SphereCollider*>(r.collider);
            return sameBits(c->center, b.center) && sameBits(c->radius, b.radius);
        }
        case Kind::Capsule: {
            auto* c = static_cast<const CapsuleCollider*>(r.collider);
            return sameBits(c->center, b.center) && sameBits(c->radius, b.radius) &&
                   sameBits(c->height, b.height) && c->direction == b.direction;
        }
        default:
            return r.collider->hasShape(r.built);
    }
}
}  // namespace

void PhysicsWorld::sync() {
    // Hierarchy: which body each collider belongs to, and which body sits above which. A
    // re-parent stamps the moved transform, so a transform whose version has not changed since
    // the last look has the same chain.
    for (auto& b : bodies_)
        if (ownersDirty_ || (b->tf->version() != b->version && chainChanged(b->chain, *b->tf))) {
            b->chain = chainOf(*b->tf);
            b->version = ~0ul;  // the pose is read afresh after a move in the hierarchy
            Rigidbody* above = b->tf->parent() ? findBody(*b->tf->parent()) : nullptr;
            BodyRec* pb = above ? above->rec_ : nullptr;
            if (pb != b->parentBody) {
                b->parentBody = pb;
                b->dirty = true;  // re-entering the world refreshes which pairs are wanted
            }
            bodiesUnsorted_ = true;
        }
    const size_t count = colliders_.size();
    for (size_t i = 0; i < count; ++i) {
        // Every collider is looked at before every step: fetch the records, components and
        // transforms a few colliders ahead while this one is checked.
        if (i + 32 < count) {
            auto* r = reinterpret_cast<const char*>(colliders_[i + 32].get());
            __builtin_prefetch(r);
            __builtin_prefetch(r + 64);
        }
        if (i + 16 < count) {
            const ColliderRec& ahead = *colliders_[i + 16];
            auto* c = reinterpret_cast<const char*>(ahead.collider);
            auto* t = reinterpret_cast<const char*>(ahead.tf);
            __builtin_prefetch(c + 48);
            __builtin_prefetch(c + 96);
            __builtin_prefetch(t + 100);
        }
        ColliderRec& r = *colliders_[i];
        const Transform& t = *r.tf;
        unsigned long v = t.version();
        // The usual case, most scenery in most steps: not moved, the same fields.
        if (v == r.version && r.placed && !ownersDirty_) {
            if (r.trigger != r.collider->isTrigger || !sameShape(r)) place(r);
            continue;
        }
        // Moved by its body's own step alone (the stamp the body's write-back left): where it
        // is changed, nothing else did.
        bool ownMove = r.body && v == r.body->version;
        if (!r.placed || ownersDirty_ || (v != r.version && !ownMove && chainChanged(r.chain, t))) {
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
        bool rebuild = r.trigger != r.collider->isTrigger || !sameShape(r);
        if (!rebuild && v != r.version && !ownMove) {
            Vec3 s = t.lossyScale();
            rebuild = std::fabs(s.x - r.builtScale.x) + std::fabs(s.y - r.builtScale.y) +
                          std::fabs(s.z - r.builtScale.z) >
                      1e-5f;
        }
        if (rebuild) {
            place(r);
            continue;
        }
        if (v == r.version) continue;
        if (r.object) moveObject(r);
        if (r.body && !ownMove) r.body->partsMoved = true;
        r.version = v;
    }
    ownersDirty_ = false;
    if (bodiesUnsorted_) sortBodies();
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->rb;
        if (b->dirty || b->requestedCom != rb.centerOfMass) {
            rebuildBody(*b);
        } else if (b->kinematic != rb.effectivelyKinematic() ||
                   b->mass != std::max(rb.mass, 1e-4f) || b->gravity != rb.useGravity ||
                   b->drag != rb.drag || b->angularDrag != rb.angularDrag ||
                   b->freezeRotation != rb.freezeRotation) {
            bool wasKinematic = b->kinematic;
            wakeAround(*b->body);
            world_->removeRigidBody(b->body.get());
            configureBody(*b);
            if (wasKinematic && !b->kinematic) {
                // Released from script control: it starts from rest where it stands.
                b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
                b->body->setLinearVelocity(btVector3(0, 0, 0));
                b->body->setAngularVelocity(btVector3(0, 0, 0));
            }
            addBodyToWorld(*b);
        }
        if (b->partsMoved || b->tf->version() != b->version) syncBodyPose(*b);
        if (rb.pending_) applyPending(*b);
        // The velocity before the step, for the collisions it makes (taken here, where the
        // body is looked at anyway).
        if (b->inWorld) b->preStepVelocity = b->body->getLinearVelocity();
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::writeBack() {
    const size_t count = bodies_.size();
    Transform::StampRun stamps(count);
    for (size_t i = 0; i < count; ++i) {
        if (i + 4 < count) {
            const BodyRec& ahead = *bodies_[i + 4];
            __builtin_prefetch(ahead.body.get());
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.tf) + 56);
        }
        BodyRec& b = *bodies_[i];
        // Sleeping bodies have not moved since their last pose was written.
        if (!b.inWorld || b.kinematic || !b.body->isActive()) continue;
        const btTransform& f = b.body->getWorldTransform();
        Quat r = fromBt(f.getRotation());
        Vec3 p = fromBt(f.getOrigin());
        if (b.com != Vec3{}) p -= r * b.com;
        b.tf->setPositionAndRotation(p, r, stamps);
        b.version = b.tf->version();
    }
}

void PhysicsWorld::fixedStep(float dt) {
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->beforeSync();
    sync();
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->beforeStep(dt);
    // One Bullet step of exactly the engine's fixed length: no accumulator of Bullet's own.
    world_->stepSimulation(dt, 0, dt);
    ++steps_;
    writeBack();
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->afterStep(dt);
    collectContacts();
}

// ---------------------------------------------------------------- component hooks

Collider::~Collider() {
    if (rec_ && g_alive) PhysicsWorld::get().removeCollider(*this);
}
void Collider::onEnable() {
    PhysicsWorld::get().addCollider(*this);
}
void Collider::onDisable() {
    PhysicsWorld::get().removeCollider(*this);
}
void Collider::onDestroy() {
    PhysicsWorld::get().removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (rec_ && rec_->placed) return rec_->body ? rec_->body->rb : nullptr;
    for (const Transform* p = &transform(); p; p = p->parent())
        if (auto* rb = p->gameObject().getComponent<Rigidbody>()) return rb;
    return nullptr;
}

Rigidbody::~Rigidbody() {
    if (rec_ && g_alive) PhysicsWorld::get().removeBody(*this);
}
void Rigidbody::onEnable() {
    PhysicsWorld::get().addBody(*this);
}
void Rigidbody::onDisable() {
    PhysicsWorld::get().removeBody(*this);
}
void Rigidbody::onDestroy() {
    PhysicsWorld::get().removeBody(*this);
}

}  // namespace dig