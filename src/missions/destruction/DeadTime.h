// Removes its object `LifeTime` seconds of game time after the object starts.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class DeadTime : public Component {
  public:
    float LifeTime = 3;

    void start() override;

    static void describe(TypeBuilder<DeadTime>& t);
};

}  // namespace dig
