// The mini-game package's prize wheel: a wheel body on a hinge, flicked by SPIN, slowed by its
// drag and a brake pad until it stands; then its pins (the pointers over it) switch their
// trigger probes on, and the game's sector detectors on them pay the sector they touch.
//
// A spin may start only from 100 wheel coins (else the game's not-enough-coins panel) and
// with a try left (else the out-of-tries panel); starting charges the game's price
// (Coins_manager.TaptoSpin) and a try (TryManager.OnSpin). See game_hooks.h.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Button;
class HingeJoint;
class Rigidbody;

class PrizeWheelGame : public Component {
  public:
    Ref<Rigidbody> wheel;               // with a HingeJoint on the same object
    std::vector<Ref<GameObject>> pins;  // their colliders probe the sectors once it stands
    Ref<Button> spinButton;
    Ref<GameObject> outOfTries;
    float minFlick = 12;  // radians per second: four to ten turns before it stands
    float maxFlick = 18;
    float brake = 1.6f;  // radians per second, per second
    float restSpeed = 0.05f;
    bool spinning = false;  // read-only in scenes: the wheel turns

    void start() override;
    void update() override;
    void fixedUpdate() override;

    void Spin();
    void ResetGame();  // the free turn: the tries back, the video used

    static void describe(TypeBuilder<PrizeWheelGame>& t);

  private:
    HingeJoint* hinge() const;
    void probe(bool on);
};

}  // namespace dig
