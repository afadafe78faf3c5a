// The vehicle's reset points. On start the vehicle's pose is kept as the spawn point; every
// frame the nearest point (the spawn point or one of the reset parent's children) is chosen;
// a reset puts the vehicle on the chosen point, upright, facing along the point's heading.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace dig {

class ResetpointScript : public Component {
  public:
    // Parent whose children are the reset points. When the scene leaves it empty (the points
    // come with the level content placed at start), the object named "ResetPoints" is used.
    Ref<Transform> resetPointsParent;
    // Entry 0 the spawn point, then the parent's children in child order.
    std::vector<Ref<Transform>> resetPoints;
    float leastDistance = 0;  // distance to the chosen point in the last choice
    int checkPointNo = 0;     // index into resetPoints used by a reset
    Ref<GameObject> carSpawnPoint;

    void start() override;
    void update() override;
    void VehicleReset();

    static constexpr const char* kDefaultParentName = "ResetPoints";
    static void describe(TypeBuilder<ResetpointScript>& t);
};

}  // namespace dig
