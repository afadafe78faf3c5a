// Contacts of a step turned into messages, and ray casts.
//
// Messages go to every enabled component of the collider's object and, when the collider is
// part of a body on another object (a child collider), to the body's object as well. A pair that
// starts touching gets enter; every step it touches gets stay (the entering step included);
// the step after it stops touching, leave. A collider that leaves the world (its object hidden
// or destroyed, the collider disabled or removed) takes its pairs with it without a leave.
#include <algorithm>
#include <exception>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/internal/physics_pairs.h"
#include "platform/physics/internal/physics_world.h"

namespace dig {

using detail::BodyRec;
using detail::ColliderRec;
using detail::ObjTag;

namespace {

// Contacts deeper than this count as touching (Bullet keeps points a little apart too).
constexpr float kTouch = 0.005f;

enum class Msg { Enter, Stay, Exit, Collide };

const char* msgName(Msg m) {
    switch (m) {
        case Msg::Enter:
            return "onTriggerEnter";
        case Msg::Stay:
            return "onTriggerStay";
        case Msg::Exit:
            return "onTriggerExit";
        default:
            return "onCollisionEnter";
    }
}

void sendTo(GameObject& obj, Msg m, Collider& other, const Collision* col) {
    auto& comps = obj.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            switch (m) {
                case Msg::Enter:
                    c->onTriggerEnter(other);
                    break;
                case Msg::Stay:
                    c->onTriggerStay(other);
                    break;
                case Msg::Exit:
                    c->onTriggerExit(other);
                    break;
                case Msg::Collide:
                    c->onCollisionEnter(*col);
                    break;
            }
        } catch (const std::exception& e) {
            Log::error(std::string(msgName(m)) + " of " + obj.path() + " failed: " + e.what());
        }
        if (!obj.activeInHierarchy()) return;
    }
}

}  // namespace

struct PhysicsWorld::Delivery {
    Msg msg;
    Ref<Collider> a, b;
    uint64_t idA, idB;
    Vec3 point, normalOnB, velA, velB;
};

namespace {
// The collider record of a Bullet object (the child part of a compound body).
inline ColliderRec* recOf(const btCollisionObject* o, int index) {
    auto* tag = static_cast<const ObjTag*>(o ? o->getUserPointer() : nullptr);
    if (!tag) return nullptr;
    if (tag->single) return tag->single;
    const BodyRec* b = tag->body;
    if (b->solids.empty()) return nullptr;
    if (b->compound && index >= 0 && index < static_cast<int>(b->solids.size()))
        return b->solids[static_cast<size_t>(index)];
    return b->solids[0];
}
}  // namespace

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int index) const {
    ColliderRec* r = recOf(o, index);
    return r ? r->collider : nullptr;
}

bool PhysicsWorld::isSolidFor(const btCollisionObject* o, const BodyRec* self) const {
    auto* tag = static_cast<const ObjTag*>(o ? o->getUserPointer() : nullptr);
    if (!tag) return false;
    if (tag->single && tag->single->trigger) return false;
    const BodyRec* b = tag->body ? tag->body : tag->single->body;
    if (tag->body && b->solids.empty()) return false;
    return !related(b, self);
}

void PhysicsWorld::purgePairs(uint64_t id) {
    pairs_->purge(id);
}

// What a pair is counted between (the pair ids on the Bullet objects): a trigger collider or a
// piece of scenery on its own, the solid colliders of one body together (a machine with several
// colliders inside a volume gets one stay per step from it, not one per collider).

void PhysicsWorld::collectContacts() {
    using detail::Pair;
    using detail::PairKey;
    const long step = steps_;
    // Kept from step to step, so that a step's contacts allocate nothing (one physics world,
    // and a step never runs inside another one's messages).
    static std::vector<Pair> enters, exits;  // copies: the table moves entries as it changes
    static std::vector<const Pair*> stays;
    static std::vector<Delivery> out;
    enters.clear();
    exits.clear();
    stays.clear();
    out.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        if (i + 4 < n) {
            // The manifold a few ahead: its first point, and its objects and point count
            // (after the point cache).
            const btPersistentManifold* ahead = dispatcher_->getManifoldByIndexInternal(i + 4);
            const btManifoldPoint* cache = &ahead->getContactPoint(0);
            __builtin_prefetch(cache);
            __builtin_prefetch(cache + MANIFOLD_CACHE_SIZE);
        }
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->getUserPointer() || !o1->getUserPointer()) continue;
        // Every point of a manifold is between the same two things: the first one touching
        // names the pair and the parts that touched.
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouch) continue;
            uint64_t e0 = pairIdOf(*o0), e1 = pairIdOf(*o1);
            bool swap = e0 > e1;
            bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
            bool added = false;
            Pair& p = pairs_->insert(PairKey{swap ? e1 : e0, swap ? e0 : e1}, added);
            if (p.seen == step) break;  // another manifold of the pair came first
            // A pair that touched in the step before goes on; one that changed between trigger
            // and solid (a collider switched) starts anew.
            bool starts = added || p.trigger != trigger;
            if (starts || trigger) {
                // Its message names the parts: found through the objects' records.
                ColliderRec* ra = recOf(o0, pt.m_index0);
                ColliderRec* rb = recOf(o1, pt.m_index1);
                if (!ra || !rb) {
                    if (added) pairs_->removeAt(pairs_->pairs().size() - 1);
                    continue;
                }
                p.a = swap ? rb : ra;
                p.b = swap ? ra : rb;
            }
            p.trigger = trigger;
            p.seen = step;
            p.manifold = m;
            p.point = k;
            p.swapped = swap;
            if (starts) enters.push_back(p);
            break;
        }
    }

    // Messages in the order of the pairs' ids: leaves, then enters and collisions, then stays.
    auto& all = pairs_->pairs();
    for (size_t i = all.size(); i-- > 0;) {
        if (all[i].seen == step) continue;
        if (all[i].trigger) exits.push_back(all[i]);
        pairs_->removeAt(i);
    }
    for (const Pair& p : all)
        if (p.trigger) stays.push_back(&p);
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(exits.begin(), exits.end(), byKey);
    std::sort(enters.begin(), enters.end(), byKey);
    std::sort(stays.begin(), stays.end(),
              [](const Pair* x, const Pair* y) { return x->key < y->key; });
    auto add = [&](Msg msg, const Pair& p) {
        out.push_back({msg, p.a->collider, p.b->collider, p.a->id, p.b->id, {}, {}, {}, {}});
    };
    for (const Pair& p : exits)
        add(Msg::Exit, p);
    for (const Pair& p : enters) {
        add(p.trigger ? Msg::Enter : Msg::Collide, p);
        if (p.trigger) continue;
        // Where and how hard they met, read now: scripts may remove things once messages go.
        Delivery& d = out.back();
        const btPersistentManifold* m = p.manifold;
        const btManifoldPoint& pt = m->getContactPoint(p.point);
        d.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        Vec3 nb = fromBt(pt.m_normalWorldOnB);  // from body1 towards body0
        d.normalOnB = p.swapped ? -nb : nb;
        auto vel = [](const btCollisionObject* o) {
            auto* t = static_cast<const ObjTag*>(o->getUserPointer());
            const BodyRec* b = t->body ? t->body : t->single->body;
            return b ? fromBt(b->preStepVelocity) : Vec3{};
        };
        Vec3 v0 = vel(m->getBody0()), v1 = vel(m->getBody1());
        d.velA = p.swapped ? v1 : v0;
        d.velB = p.swapped ? v0 : v1;
    }
    for (const Pair* p : stays)
        add(Msg::Stay, *p);

    auto live = [](const Ref<Collider>& r, uint64_t id) {
        Collider* c = r.get();
        return c && c->rec_ && c->rec_->id == id;
    };
    for (const Delivery& d : out) {
        for (int side = 0; side < 2; ++side) {
            if (!live(d.a, d.idA) || !live(d.b, d.idB)) break;
            Collider& self = side == 0 ? *d.a : *d.b;
            Collider& other = side == 0 ? *d.b : *d.a;
            Collision col;
            const Collision* colp = nullptr;
            if (d.msg == Msg::Collide) {
                col.gameObject = &other.gameObject();
                col.collider = &other;
                col.rigidbody = other.attachedRigidbody();
                col.point = d.point;
                col.normal = side == 0 ? d.normalOnB : -d.normalOnB;
                col.relativeVelocity = side == 0 ? d.velB - d.velA : d.velA - d.velB;
                colp = &col;
            }
            Ref<GameObject> bodyObj;
            if (Rigidbody* rb = self.attachedRigidbody();
                rb && &rb->gameObject() != &self.gameObject())
                bodyObj = &rb->gameObject();
            sendTo(self.gameObject(), d.msg, other, colp);
            if (GameObject* bo = bodyObj.get(); bo && live(d.a, d.idA) && live(d.b, d.idB))
                sendTo(*bo, d.msg, other, colp);
        }
    }
    out.clear();  // lets go of the references
}

// ---------------------------------------------------------------- ray casts

namespace {

struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        float fraction;
        btVector3 normal;
        int child;
    };
    bool hitTriggers = true;
    bool all = false;
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* tag = static_cast<const ObjTag*>(o->getUserPointer());
        if (!tag) return false;
        if (tag->body && tag->body->solids.empty()) return false;
        if (!hitTriggers && tag->single && tag->single->trigger) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (all) {
            hits.push_back({r.m_collisionObject, r.m_hitFraction, n, child});
            return m_closestHitFraction;
        }
        hits.assign(1, {r.m_collisionObject, r.m_hitFraction, n, child});
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, bool hitTriggers, RaycastHit* closest,
                           std::vector<RaycastHit>* all) {
    sync();
    // "No limit" is a long ray: Bullet works in single precision, and levels are far smaller.
    float len = std::min(maxDistance, 1e5f);
    Vec3 dir = normalize(ray.direction);
    if (len <= 0 || dir == Vec3{}) return false;
    btVector3 from = toBt(ray.origin), to = toBt(ray.origin + dir * len);
    RayCollector cb;
    cb.hitTriggers = hitTriggers;
    cb.all = all != nullptr;
    world_->rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](auto& a, auto& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> found;
    for (auto& h : cb.hits) {
        RaycastHit r;
        r.collider = colliderOf(h.object, h.child);
        if (!r.collider) continue;
        r.rigidbody = r.collider->attachedRigidbody();
        r.distance = h.fraction * len;
        r.point = ray.origin + dir * r.distance;
        r.normal = normalize(fromBt(h.normal));
        found.push_back(r);
    }
    if (all) *all = found;
    if (closest) *closest = found.empty() ? RaycastHit{} : found.front();
    return !found.empty();
}

}  // namespace dig
