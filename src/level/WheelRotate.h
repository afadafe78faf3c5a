// Turns a wheel about its local x axis. On its own it spins at `speed` degrees a second of game
// time and stops 13 s after start (the wheels of a car that drives into a cutscene). Given a
// `vehicle`, it rolls with that vehicle's speed instead (`radius` metres: a wheel that turns
// once per 2 pi radius driven, backwards when reversing) and never stops by itself.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class VehicleController;

class WheelRotate : public Component {
  public:
    float speed = 0;
    bool Stop = false;
    Ref<VehicleController> vehicle;  // optional: roll with this vehicle
    float radius = 0.78f;            // the wheel's, metres

    void start() override;
    void update() override;
    void StopWheel();

    static void describe(TypeBuilder<WheelRotate>& t);
};

}  // namespace dig
