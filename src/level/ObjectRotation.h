// Spins its object about the chosen local axes at `speed` degrees a second of game time. An
// object not tagged "Player" stops for good once the waypoint mover on its parent has stopped
// (the wheels of a car that drives in and parks); a "Player" spins always.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class ObjectRotation : public Component {
  public:
    float speed = 0;
    bool x = false, y = false, z = false;
    bool canMove = true;

    void update() override;

    static void describe(TypeBuilder<ObjectRotation>& t);
};

}  // namespace dig
