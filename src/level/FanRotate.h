// Turns its object by `speed` degrees every frame about one of its own axes (a site fan, a
// radar dish). The turn is per frame, not per second.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

enum class Axis { X = 0, Y = 1, Z = 2 };

class FanRotate : public Component {
  public:
    float speed = 0;  // degrees a frame
    Axis RotateAxis = Axis::X;

    void update() override;

    static void describe(TypeBuilder<FanRotate>& t);
};

}  // namespace dig
