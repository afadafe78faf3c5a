// A walker on the navigation mesh: hands the waypoints under `MovingPoints` (its children, in
// child order) one after the other to the navigation agent on its own object, and loops
// through them for ever. A waypoint counts as reached `targetSwitchDistance` before it.
// `PauseMovement` stops the own agent and the class-wide `canMove` (no walker takes a new
// destination); `ResumeMovement` sets both going again, towards the same next waypoint.
//
// A waypoint the agent cannot reach (its path ends short of it, or there is no path) is
// passed over with one log line, so the walker goes on round its loop instead of standing at
// the end of the way. The waypoints themselves never move.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/mission_flags.h"

namespace dig {

class NavMeshAgent;
class Transform;

class NavMeshMovement : public Component, public NavMeshMovementState {
  public:
    Ref<NavMeshAgent> agent;                   // on the own object, taken on start
    Ref<Transform> destination;                // the waypoint aimed at now
    Ref<Transform> MovingPoints;               // the parent of the waypoints
    int pointCount = 0;                        // index of the current waypoint
    float distance = 0;                        // to the current waypoint, in the latest frame
    Vec3 previousVel{};                        // kept for the scene
    std::vector<Ref<Transform>> targertArray;  // the waypoints, from MovingPoints on start
    Ref<Transform> agentDestination;           // the waypoint the agent was sent to last
    float targetSwitchDistance = 5;            // the next waypoint is taken this far before

    void start() override;
    void update() override;

    void PauseMovement();
    void ResumeMovement();

    static void describe(TypeBuilder<NavMeshMovement>& t);

  private:
    bool unreachable(Vec3 waypoint) const;
    std::vector<bool> warned_;  // per waypoint: its "cannot reach" line has been written
};

}  // namespace dig
