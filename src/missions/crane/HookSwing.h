// The crane's hook on its cable: it hangs from the boom tip and swings like a pendulum when the
// tip speeds up, slows down or turns (driving off, braking, the boom moving), then settles.
// On the hook object, whose origin is the sheave at the boom tip; its parent's heading is kept.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace dig {

class HookSwing : public Component {
  public:
    float ropeLength = 5;    // m, sheave to the hook's weight
    float damping = 0.5f;    // per second
    float maxAngle = 25;     // degrees from straight down
    float maxPush = 8;       // m/s², the tip's acceleration that still swings the hook
    float jumpDistance = 2;  // m in one frame: the crane was put somewhere, not moved
    Vec3 offset{};           // world, horizontal: the hook's weight off the plumb line
    Vec3 swingVelocity{};    // m/s of that offset

    void start() override;
    void lateUpdate() override;

    static void describe(TypeBuilder<HookSwing>& t);

  private:
    void pose();
    Vec3 lastTip_{};
    Vec3 tipVelocity_{};
    bool primed_ = false;
};

}  // namespace dig
