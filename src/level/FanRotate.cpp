/*
 * Adds one fixed rotation step to its object's local rotation on each update.
 */
#include "level/FanRotate.h"

#include "platform/engine/transform.h"

namespace dig {

void FanRotate::update() {
    Vec3 axis = Vec3::right();
    if (RotateAxis == Axis::Y) axis = Vec3::up();
    if (RotateAxis == Axis::Z) axis = Vec3::forward();
    Transform& t = transform();
    // The step multiplies on the right, so it turns about the already turned axis.
    t.setLocalRotation(t.localRotation() * Quat::angleAxis(speed, axis));
}

void FanRotate::describe(TypeBuilder<FanRotate>& t) {
    t.field("speed", &FanRotate::speed).field("RotateAxis", &FanRotate::RotateAxis);
}

}  // namespace dig
