// A hinge to the world: the body on the same object keeps its centre where it is and turns
// about one world axis only, as a wheel on a fixed axle does. Pushes, contacts and a script's
// velocity still turn it about that axis (a flick: Rigidbody::setAngularVelocity), its
// `angularDrag` slows it, and it falls asleep at rest like any body.
//
// The axis is a world direction; along x, y or z the hinge is exact. Any other axis is kept by
// taking the turn about other axes out before and after every step, which costs an unevenly
// shaped body a little of its spin. It is a hinge to the world only: nothing of Bullet's
// constraints is involved, so it cannot outlive the body it holds.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"
#include "platform/physics/step_listener.h"

namespace dig {

class Rigidbody;

class HingeJoint : public Component, public PhysicsStepListener {
  public:
    Vec3 axis{0, 0, 1};

    // Degrees turned about the axis since the hinge joined the physics (right hand about
    // the axis), counted step by step so that whole turns add up.
    float angle() const { return angle_; }
    // Radians per second about the axis.
    float angularSpeed() const;

    void onEnable() override;
    void onDisable() override;

    void beforeStep(float dt) override;
    void afterStep(float dt) override;

    static void describe(TypeBuilder<HingeJoint>& t);

  private:
    Rigidbody* body() const;
    void hold(bool on);
    Vec3 unitAxis() const;
    float angle_ = 0;
    bool joined_ = false;
};

}  // namespace dig
