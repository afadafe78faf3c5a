/*
 * Keeps a navigation agent walking round a list of waypoints. start() collects the list and sends
 * the agent to the first entry; update() then measures the distance to the current waypoint,
 * passes destinations to the agent and advances the index, wrapping at the end. The unreachable()
 * check lets update() give up on a waypoint by looking at the agent's planned path. Pausing blocks
 * new destinations through the shared canMove, while the distance check and the index go on
 * working.
 */
#include "missions/movers/NavMeshMovement.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_mesh_agent.h"

namespace dig {

void NavMeshMovement::start() {
    if (Transform* points = MovingPoints.get()) {
        targertArray.clear();
        for (Transform* child : points->children())
            targertArray.emplace_back(child);
    }
    // One entry per waypoint, indexed by pointCount like the list itself, so it must be sized
    // after the list is final.
    warned_.assign(targertArray.size(), false);
    // An agent on the object takes precedence; otherwise one already set in the scene is kept, and
    // the error is logged only if there is neither.
    if (auto* own = gameObject().getComponent<NavMeshAgent>()) agent = Ref(own);
    if (!agent) Log::error("NavMeshMovement on " + gameObject().path() + ": no NavMeshAgent");
    pointCount = 0;
    canMove = true;
    if (targertArray.empty()) {
        Log::error("NavMeshMovement on " + gameObject().path() + ": no waypoints; it stays put");
        return;
    }
    // Its own marker, not the first waypoint itself: the loop keeps its shape lap after lap.
    agentDestination = targertArray.front();
    if (NavMeshAgent* a = agent.get())
        if (Transform* first = agentDestination.get()) a->setDestination(first->position());
}

// The agent has planned for this waypoint and its way ends short of it, or there is none.
bool NavMeshMovement::unreachable(Vec3 waypoint) const {
    // Answers false while there is no basis for a verdict: no agent, a path still being planned,
    // or an agent whose destination is more than 0.05 from this waypoint and whose path therefore
    // belongs to another one. This matters because update() passes on a new waypoint a frame late.
    const NavMeshAgent* a = agent.get();
    if (!a || a->pathPending() || dig::distance(a->destination(), waypoint) > 0.05f) return false;
    const std::vector<Vec3>& corners = a->pathCorners();
    if (corners.empty()) return true;
    // A path that stops a little short is good enough if its end lies within the switch distance.
    // With the default 5, a path ending 3 units away is accepted and one ending 8 units away is
    // not.
    return dig::distance(corners.back(), waypoint) > targetSwitchDistance;
}

void NavMeshMovement::update() {
    if (targertArray.empty() || !agent) return;
    destination = targertArray[static_cast<size_t>(pointCount)];
    Transform* goal = destination.get();
    // Skips one entry per frame and wraps with the modulo, so the index stays valid even if every
    // waypoint has been removed.
    if (!goal) {  // a waypoint removed from the scene: go on to the next
        pointCount = (pointCount + 1) % static_cast<int>(targertArray.size());
        return;
    }
    if (canMove) {
        // The agent heads for the waypoint of the previous frame, then takes this one.
        if (Transform* last = agentDestination.get()) agent->setDestination(last->position());
        // After a switch from waypoint 0 to 1, the next frame sends the agent to 0 once more and
        // stores 1 here; the frame after that sends it to 1.
        agentDestination = destination;
    }
    // Straight-line distance, not the length of the path, so a waypoint behind a wall can count as
    // reached.
    distance = dig::distance(transform().position(), goal->position());
    bool next = distance < targetSwitchDistance;
    if (!next && unreachable(goal->position())) {
        if (!warned_[static_cast<size_t>(pointCount)])
            Log::error("NavMeshMovement on " + gameObject().path() + ": cannot reach waypoint " +
                       goal->gameObject().name + " at " + toString(goal->position()) +
                       "; going on to the next");
        // Set on every pass, so the log line appears on the first lap only, until start() clears
        // the entries.
        warned_[static_cast<size_t>(pointCount)] = true;
        next = true;
    }
    if (next) ++pointCount;
    // With three waypoints the index runs 0, 1, 2 and then back to 0. Wrapping here guarantees a
    // valid index at the top of the next update().
    if (pointCount >= static_cast<int>(targertArray.size())) pointCount = 0;
}

void NavMeshMovement::PauseMovement() {
    if (NavMeshAgent* a = agent.get()) a->stop();
    // The flag is shared by the walkers, but only this object's agent is stopped; other agents
    // keep walking to the destination they already have.
    canMove = false;
}

void NavMeshMovement::ResumeMovement() {
    if (NavMeshAgent* a = agent.get()) a->resume();
    canMove = true;
}

void NavMeshMovement::describe(TypeBuilder<NavMeshMovement>& t) {
    t.field("agent", &NavMeshMovement::agent)
        .field("destination", &NavMeshMovement::destination)
        .field("MovingPoints", &NavMeshMovement::MovingPoints)
        .field("pointCount", &NavMeshMovement::pointCount)
        .field("distance", &NavMeshMovement::distance)
        .field("previousVel", &NavMeshMovement::previousVel)
        .field("targertArray", &NavMeshMovement::targertArray)
        .field("agentDestination", &NavMeshMovement::agentDestination)
        .field("targetSwitchDistance", &NavMeshMovement::targetSwitchDistance);
    t.op("PauseMovement", &NavMeshMovement::PauseMovement)
        .op("ResumeMovement", &NavMeshMovement::ResumeMovement);
}

}  // namespace dig
