// Circles its object round `Car` (about Car's up axis through its position) at 7 degrees a
// second of game time: a tower crane's jib on the skyline, a showpiece round a machine.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class GameObject;

class Rotatearound : public Component {
  public:
    Ref<GameObject> Car;

    void update() override;

    static void describe(TypeBuilder<Rotatearound>& t);
};

}  // namespace dig
