/*
 * Spins a wheel by a fixed rate or by a vehicle's speed, chosen anew in each update().
 */
#include "level/WheelRotate.h"

#include <algorithm>

#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/vehicle/vehicle_controller.h"

namespace dig {

void WheelRotate::start() {
    // Only a wheel without a vehicle at this moment gets the timer.
    if (!vehicle) invoke("StopWheel", 13);
}

void WheelRotate::StopWheel() {
    Stop = true;
}

void WheelRotate::update() {
    float degreesPerSecond = speed;
    if (VehicleController* v = vehicle.get()) {
        // Speed over radius is radians a second: 7.8 m/s on 0.78 m gives 10, about 573 degrees.
        // The floor of 0.05 prevents division by zero.
        degreesPerSecond = v->speed() / std::max(radius, 0.05f) * kRad2Deg;
    } else if (Stop) {
        // Stop is tested only without a vehicle, so a rolling wheel ignores it.
        return;
    }
    transform().rotate(Vec3{degreesPerSecond * Time::deltaTime(), 0, 0}, Space::Self);
}

void WheelRotate::describe(TypeBuilder<WheelRotate>& t) {
    t.field("speed", &WheelRotate::speed)
        .field("Stop", &WheelRotate::Stop)
        .field("vehicle", &WheelRotate::vehicle)
        .field("radius", &WheelRotate::radius);
    t.op("StopWheel", &WheelRotate::StopWheel);
}

}  // namespace dig
