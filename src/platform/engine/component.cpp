/*
 * Passes a component's enabling, delayed calls and routines on to World, which gets the component
 * itself with each request. The object's transform and name are read through owner_ without a
 * check, so they need an attached component.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace dig {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Reached only on a real change, so World hears nothing when the same value is set again, nor
    // before the component has an owner.
    if (owner_) World::get().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !isDestroyed();
}

void Component::invoke(const std::string& op, float delay) {
    // A rate of -1 marks a single call; invokeRepeating() passes its own rate.
    World::get().addDelayedCall(*this, op, delay, -1);
}
void Component::invokeRepeating(const std::string& op, float delay, float rate) {
    World::get().addDelayedCall(*this, op, delay, rate);
}
void Component::cancelInvoke() {
    // A null name stands for all operations of this component.
    World::get().cancelDelayedCalls(*this, nullptr);
}
void Component::cancelInvoke(const std::string& op) {
    World::get().cancelDelayedCalls(*this, &op);
}
bool Component::isInvoking(const std::string& op) const {
    return World::get().hasDelayedCall(*this, op);
}

RoutineHandle Component::startRoutine(Routine r) {
    return World::get().startRoutine(*this, std::move(r));
}
void Component::stopAllRoutines() {
    World::get().stopRoutines(*this);
}

}  // namespace dig
