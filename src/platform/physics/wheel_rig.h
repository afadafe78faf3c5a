// A ray-cast wheel rig on a Rigidbody: each wheel is a spring along a ray cast down from its
// mount, with tyre grip, an engine force, a brake and a steering angle. The rays see solid
// things only, never the body's own parts (nor bodies below it in the hierarchy) or trigger
// volumes. The vehicle controller drives one from a step listener (before each step).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace dig {

class Rigidbody;

struct WheelRigTuning {
    float suspensionStiffness = 5.88f;
    float suspensionCompression = 0.83f;
    float suspensionDamping = 0.88f;
    float maxSuspensionTravelCm = 500;
    float frictionSlip = 10.5f;
    float maxSuspensionForce = 6000;
};

struct WheelMount {
    Vec3 point;  // where the spring is fixed, object space (the wheel centre at rest + rest)
    float restLength = 0.3f;
    float radius = 0.5f;
    float rollInfluence = 0.1f;
    bool front = false;
};

struct WheelState {
    bool inContact = false;
    float suspensionLength = 0;  // now, when in contact
    float steering = 0;          // radians
};

class WheelRig {
  public:
    WheelRig();
    ~WheelRig();

    // Whether the body has reached the simulation (a rig can stand on it).
    static bool inSimulation(const Rigidbody& rb);
    // Whether this rig stands on the body as the simulation has it now (the physics may have
    // rebuilt it since, which needs a new rig).
    bool builtOn(const Rigidbody& rb) const;
    // A new rig on the body (which must be in the simulation), springs at rest.
    void build(Rigidbody& rb, const WheelRigTuning& tuning, const std::vector<WheelMount>& wheels);
    void clear();
    bool built() const;

    int wheelCount() const;
    WheelState wheel(int i) const;
    void setEngineForce(int i, float force);
    void setBrake(int i, float impulse);
    void setSteering(int i, float radians);
    // Brings the body's rate of turn about its own up axis towards `rate` (radians per
    // second), by at most `maxChange`.
    void turnTowards(float rate, float maxChange);
    // Suspension and tyre impulses for the coming step.
    void update(float dt);
    void resetSuspension();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace dig
