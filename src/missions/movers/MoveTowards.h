// A scripted mover: drives its object once through the waypoints under `MovingPoints` (its
// children, in child order), turning towards the current one and moving at `moveSpeed` every
// frame in game time. At the end of the route it stops for good; a car tagged "animatedCar"
// shows its child "AnimatedObjects", and 3 s of game time later the intro player on
// "UICamera" is asked to start the level (AnimationPlay::StartLevel).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

namespace dig {

class Transform;

class MoveTowards : public Component {
  public:
    Ref<Transform> target;                     // the waypoint aimed at now
    std::vector<Ref<Transform>> targertArray;  // the waypoints, from MovingPoints on start
    Ref<Transform> MovingPoints;               // the parent of the waypoints
    float moveSpeed = 5;                       // units per second
    float damping = 6;                         // how fast it turns towards the waypoint
    float gravity = 6;                         // kept for the scene; the mover does not fall
    int pointCount = 0;                        // index of the current waypoint
    float distance = 0;                        // to the current waypoint, in the latest frame
    bool isMove = false;                       // still travelling

    static constexpr float kReachDistance = 1;    // a waypoint this close is reached
    static constexpr float kStartLevelDelay = 3;  // from the route's end to the level

    void start() override;
    void update() override;

    Routine StartLevel(float time);

    static void describe(TypeBuilder<MoveTowards>& t);

  private:
    void arrive();
};

}  // namespace dig
