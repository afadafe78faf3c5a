/*
 * Runs a boost as two timers in turn: left_ counts the burn down, then recharge_ counts the wait.
 * Boost() starts the first, update() moves both on and refreshes the charge picture and button,
 * and setBoosted() alone changes the vehicle's tuning and the flame. While applied_ is true,
 * baseSpeed_ and baseForce_ hold the values to put back.
 */
#include "level/VehicleNitro.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/vehicle/vehicle_controller.h"

namespace dig {

void VehicleNitro::start() {
    if (!vehicle) vehicle = gameObject().getComponent<VehicleController>();
    if (GameObject* f = flame.get()) f->setActive(false);
}

float VehicleNitro::readiness() const {
    // During a burn recharge_ is still 0, which would read as ready without this test.
    if (left_ > 0) return 0;
    // With 1.5 of 6 seconds left to recharge the result is 0.75; a rechargeTime of zero or less
    // counts as ready at once.
    return rechargeTime > 0 ? 1 - std::clamp(recharge_ / rechargeTime, 0.0f, 1.0f) : 1;
}

void VehicleNitro::Boost() {
    // The key and the button both come through here, so this one test covers freezing, a running
    // boost, recharging and a missing vehicle.
    if (Time::timeScale() <= 0 || left_ > 0 || recharge_ > 0 || !vehicle) return;
    left_ = duration;
    setBoosted(true);
}

void VehicleNitro::update() {
    if (Input::getKeyDown(boostKey)) Boost();
    const float dt = Time::deltaTime();
    if (left_ > 0) {
        left_ -= dt;
        if (left_ <= 0) {
            left_ = 0;
            recharge_ = rechargeTime;
            setBoosted(false);
        }
    } else if (recharge_ > 0) {
        // Held at zero because readiness() must reach exactly 1 for the button to become
        // pressable.
        recharge_ = std::max(0.0f, recharge_ - dt);
    }
    if (Image* c = charge.get()) c->setFillAmount(readiness());
    if (GameObject* b = button.get())
        if (auto* btn = b->getComponent<Button>()) btn->interactable = readiness() >= 1;
}

void VehicleNitro::onDisable() {
    // A level that ends or hides the vehicle mid-boost leaves it as it was tuned.
    setBoosted(false);
    left_ = 0;
}

void VehicleNitro::setBoosted(bool on) {
    VehicleController* v = vehicle.get();
    // applied_ keeps a second call from storing raised values as the base: with a boost of 1.5 the
    // speed would otherwise climb to 2.25 times.
    if (on && !applied_ && v) {
        baseSpeed_ = v->tuning.maxSpeed;
        baseForce_ = v->tuning.engineForce;
        v->tuning.maxSpeed = baseSpeed_ * boost;
        v->tuning.engineForce = baseForce_ * boost;
        applied_ = true;
    } else if (!on && applied_) {
        if (v) {
            v->tuning.maxSpeed = baseSpeed_;
            v->tuning.engineForce = baseForce_;
        }
        applied_ = false;
    }
    // Follows applied_ rather than `on`, so the flame stays hidden when there was no vehicle to
    // boost.
    if (GameObject* f = flame.get()) f->setActive(applied_);
}

void VehicleNitro::describe(TypeBuilder<VehicleNitro>& t) {
    t.field("vehicle", &VehicleNitro::vehicle)
        .field("boostKey", &VehicleNitro::boostKey)
        .field("boost", &VehicleNitro::boost)
        .field("duration", &VehicleNitro::duration)
        .field("rechargeTime", &VehicleNitro::rechargeTime)
        .field("flame", &VehicleNitro::flame)
        .field("charge", &VehicleNitro::charge)
        .field("button", &VehicleNitro::button)
        .property<bool>("boosting", [](VehicleNitro& n) { return n.boosting(); })
        .property<float>("readiness", [](VehicleNitro& n) { return n.readiness(); });
    t.op("Boost", &VehicleNitro::Boost);
}

}  // namespace dig
