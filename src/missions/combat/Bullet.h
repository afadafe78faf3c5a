// A shell's own flight and end: it creeps along its forward axis in game time and is removed
// 2 s of real time after it started, paused or not.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class Bullet : public Component {
  public:
    float startTime = 0;  // real time since the start of the game, taken on start

    void start() override;
    void update() override;

    static void describe(TypeBuilder<Bullet>& t);
};

}  // namespace dig
