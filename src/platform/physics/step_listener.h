// Things that act right before or after each physics step (vehicle rigs, the pause switch).
// Listeners run in the order they joined (Physics::addStepListener).
#pragma once

namespace dig {

class PhysicsStepListener {
  public:
    virtual ~PhysicsStepListener() = default;
    // Before the scene's structure and poses are brought in: may still change what the step
    // is made of (freeze a body, move it).
    virtual void beforeSync() {}
    // After the sync, right before the step (a vehicle's suspension and tyre impulses).
    virtual void beforeStep(float dt) = 0;
    // After the step, once the dynamic bodies' poses are written back.
    virtual void afterStep(float /*dt*/) {}
};

}  // namespace dig
