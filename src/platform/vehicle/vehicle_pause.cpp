#include "platform/vehicle/vehicle_pause.h"

#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/step_listener.h"

namespace dig {

// Looks at the switch right before each step's sync, so that a switch thrown by a script in
// the previous step (a trigger message) holds the vehicle from the next step on.
struct VehiclePause::Hook : PhysicsStepListener {
    VehiclePause* owner;
    explicit Hook(VehiclePause* o) : owner(o) {}
    void beforeSync() override { owner->apply(); }
    void beforeStep(float) override {}
};

VehiclePause::VehiclePause() : hook_(new Hook(this)) {}

VehiclePause::~VehiclePause() {
    Physics::removeStepListener(hook_);
    delete hook_;
}

void VehiclePause::onEnable() {
    Physics::addStepListener(hook_);
}
void VehiclePause::onDisable() {
    Physics::removeStepListener(hook_);
}

void VehiclePause::setPause(bool on) {
    pause = on;
    apply();
}

void VehiclePause::forgetMotion() {
    storedVelocity_ = {};
    storedAngular_ = {};
}

void VehiclePause::apply() {
    if (pause == applied_) return;
    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    if (pause) {
        if (rb) {
            storedVelocity_ = rb->velocity();
            storedAngular_ = rb->angularVelocity();
            rb->setFrozen(true);
        }
    } else if (rb) {
        rb->setFrozen(false);
        rb->setVelocity(storedVelocity_);
        rb->setAngularVelocity(storedAngular_);
    }
    applied_ = pause;
}

void VehiclePause::describe(TypeBuilder<VehiclePause>& t) {
    t.property<bool>(
        "pause", [](VehiclePause& p) { return p.pause; },
        [](VehiclePause& p, const bool& on) { p.setPause(on); });
}

}  // namespace dig
