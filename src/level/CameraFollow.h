// The smooth chase camera: after every frame it swings round towards the target's heading
// (plus `angle`) and eases to `height` above it, then stands `distance` behind it on that
// heading, looking at it. The heading takes the shorter way round.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace dig {

class CameraFollow : public Component {
  public:
    Ref<Transform> target;
    float distance = 6.4f;      // behind the target, horizontally
    float height = 1.4f;        // above the target
    float heightDamping = 2;    // per second
    float rotationDamping = 3;  // per second
    int angle = 0;              // degrees added to the target's heading (180: in front)

    void lateUpdate() override;

    static void describe(TypeBuilder<CameraFollow>& t);
};

}  // namespace dig
