#include "platform/nav/nav_mesh_agent.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/nav/internal/nav_world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics.h"

namespace dig {

void NavMeshAgent::setDestination(Vec3 target) {
    // Scripts send the agent on every frame; only a real change of goal plans anew.
    if (hasDestination_ && distance(target, destination_) < 0.05f) return;
    destination_ = target;
    hasDestination_ = true;
    needsPlan_ = true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0;
    Vec3 at = transform().position() - Vec3{0, baseOffset, 0};
    auto flat = [](Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
    float d = flat(at, corners_[next_]);
    for (size_t i = next_ + 1; i < corners_.size(); ++i)
        d += flat(corners_[i - 1], corners_[i]);
    return d;
}

void NavMeshAgent::plan() {
    needsPlan_ = false;
    groundKnown_ = false;  // a new way, perhaps from somewhere else or on a new mesh
    corners_.clear();
    next_ = 0;
    Vec3 at = transform().position() - Vec3{0, baseOffset, 0};
    if (!NavWorld::get().ensureMesh(at, destination_)) return;
    if (!NavMesh::findPath(at, destination_, corners_)) {
        if (!warned_)
            Log::error("NavMeshAgent on " + gameObject().path() + ": no way to " +
                       toString(destination_));
        warned_ = true;
        return;
    }
    next_ = corners_.size() > 1 ? 1 : 0;  // the first corner is where the agent stands
}

float NavMeshAgent::groundHeight(Vec3 at) {
    // The mesh floats up to a cell above the ground it was made from; stand on the ground
    // itself where a collider is found just below (not one of the agent's own, nor a volume).
    // The ground is looked for again once the agent has walked half a metre or the mesh's
    // height has changed under it; in between (on the level) it carries on from there.
    Vec3 onMesh = at;
    NavMesh::samplePosition(at, onMesh, 1.0f);
    if (groundKnown_ && std::hypot(at.x - groundAt_.x, at.z - groundAt_.z) < 0.5f &&
        std::fabs(onMesh.y - meshAt_) < 0.02f)
        return onMesh.y + groundAboveMesh_;
    float ground = onMesh.y;
    float up = NavMesh::settings.cellHeight * 2 + 0.05f;
    Ray down{{at.x, onMesh.y + up, at.z}, {0, -1, 0}};
    // Down to a metre below the mesh: in a hollow (the foot of a ramp) it may float that high.
    std::vector<RaycastHit> hits = Physics::raycastAll(down, up + 1.0f, false);
    for (const RaycastHit& h : hits)
        if (!h.transform()->isChildOf(transform()) && h.transform() != &transform()) {
            ground = h.point.y;
            break;
        }
    groundKnown_ = true;
    groundAt_ = at;
    meshAt_ = onMesh.y;
    groundAboveMesh_ = ground - onMesh.y;
    return ground;
}

void NavMeshAgent::update() {
    Transform& t = transform();
    // Moved by something else (a script, a reset): plan from the new place.
    if (moved_ && distance(t.position(), expectedAt_) > 0.2f && hasDestination_) needsPlan_ = true;
    if (needsPlan_) plan();
    float dt = Time::deltaTime();
    if (isStopped || !hasPath() || dt <= 0) return;
    Vec3 at = t.position() - Vec3{0, baseOffset, 0};
    float budget = speed * dt;
    Vec3 heading{};
    while (budget > 0 && next_ < corners_.size()) {
        // Along the ground: heights come from the ground under the agent, not the corners.
        Vec3 goal{corners_[next_].x, at.y, corners_[next_].z};
        bool last = next_ + 1 == corners_.size();
        Vec3 d = goal - at;
        float dist = length(d);
        float stopShort = last ? stoppingDistance : 0;
        if (dist - stopShort <= budget) {
            if (dist > 1e-5f) heading = d / dist;
            at = last && stopShort > 0
                     ? goal - d / std::max(dist, 1e-5f) * std::min(stopShort, dist)
                     : goal;
            budget -= std::max(0.0f, dist - stopShort);
            ++next_;
        } else {
            heading = d / dist;
            at += heading * budget;
            budget = 0;
        }
    }
    at.y = groundHeight(at);
    t.setPosition(at + Vec3{0, baseOffset, 0});
    // Turn towards the way it goes, at most angularSpeed.
    Vec3 flat{heading.x, 0, heading.z};
    if (length(flat) > 1e-4f) {
        Quat want = Quat::lookRotation(normalize(flat), Vec3::up());
        float angle = angleBetween(t.rotation(), want);
        float step = angularSpeed * dt;
        t.setRotation(angle <= step ? want : slerp(t.rotation(), want, step / angle));
    }
    expectedAt_ = t.position();
    moved_ = true;
}

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("isStopped", &NavMeshAgent::isStopped);
    t.property<Vec3>(
        "destination", [](NavMeshAgent& a) { return a.destination(); },
        [](NavMeshAgent& a, const Vec3& v) { a.setDestination(v); });
    t.property<bool>("hasPath", [](NavMeshAgent& a) { return a.hasPath(); });
    t.property<float>("remainingDistance", [](NavMeshAgent& a) { return a.remainingDistance(); });
    t.op("SetDestination", &NavMeshAgent::SetDestination);
    t.op("Stop", &NavMeshAgent::Stop);
    t.op("Resume", &NavMeshAgent::Resume);
}

}  // namespace dig
