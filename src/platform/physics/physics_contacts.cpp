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

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int index) const {
    auto* tag = static_cast<const ObjTag*>(o ? o->getUserPointer() : nullptr);
    if (!tag) return nullptr;
    if (tag->single) return tag->single->collider;
    const BodyRec* b = tag->body;
    if (b->solids.empty()) return nullptr;
    if (b->compound && index >= 0 && index < static_cast<int>(b->solids.size()))
        return b->solids[static_cast<size_t>(index)]->collider;
    return b->solids[0]->collider;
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
    for (auto* m : {now_, prev_})
        for (auto it = m->begin(); it != m->end();) {
            bool gone = it->first.a == id || it->first.b == id || it->second.a->id == id ||
                        it->second.b->id == id;
            it = gone ? m->erase(it) : std::next(it);
        }
}

namespace {
// What a pair is counted between: a trigger collider or a piece of scenery on its own, the solid
// colliders of one body together (a machine with several colliders inside a volume gets one
// stay per step from it, not one per collider).
uint64_t entityOf(const ColliderRec& r) {
    return r.trigger || !r.body ? r.id : r.body->id;
}
}  // namespace

void PhysicsWorld::collectContacts() {
    now_->clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        auto* ta = static_cast<const ObjTag*>(m->getBody0()->getUserPointer());
        auto* tb = static_cast<const ObjTag*>(m->getBody1()->getUserPointer());
        if (!ta || !tb) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouch) continue;
            Collider* ca = colliderOf(m->getBody0(), pt.m_index0);
            Collider* cb = colliderOf(m->getBody1(), pt.m_index1);
            if (!ca || !cb || !ca->rec_ || !cb->rec_) continue;
            ColliderRec* ra = ca->rec_;
            ColliderRec* rb = cb->rec_;
            uint64_t ea = entityOf(*ra), eb = entityOf(*rb);
            bool swap = ea > eb;
            PairKey key{swap ? eb : ea, swap ? ea : eb};
            if (now_->count(key)) continue;
            PairInfo info;
            info.a = swap ? rb : ra;
            info.b = swap ? ra : rb;
            info.trigger = ra->trigger || rb->trigger;
            info.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            Vec3 nb = fromBt(pt.m_normalWorldOnB);  // from body1 towards body0
            info.normalOnB = swap ? -nb : nb;
            auto vel = [](const ObjTag* t) {
                const BodyRec* b = t->body ? t->body : t->single->body;
                return b ? fromBt(b->preStepVelocity) : Vec3{};
            };
            info.velocityA = swap ? vel(tb) : vel(ta);
            info.velocityB = swap ? vel(ta) : vel(tb);
            now_->emplace(key, info);
        }
    }

    std::vector<Delivery> out;
    auto add = [&](Msg msg, const PairInfo& p) {
        out.push_back({msg, p.a->collider, p.b->collider, p.a->id, p.b->id, p.point, p.normalOnB,
                       p.velocityA, p.velocityB});
    };
    for (auto& [key, p] : *prev_)
        if (p.trigger && !now_->count(key)) add(Msg::Exit, p);
    for (auto& [key, p] : *now_) {
        auto it = prev_->find(key);
        bool wasTouching = it != prev_->end() && it->second.trigger == p.trigger;
        if (!wasTouching) add(p.trigger ? Msg::Enter : Msg::Collide, p);
    }
    for (auto& [key, p] : *now_)
        if (p.trigger) add(Msg::Stay, p);
    std::swap(now_, prev_);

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
