// The drivable vehicle: four inputs in, a signed speed out, on a ray-cast wheel rig.
//
// Needs a Rigidbody on the same object (one is added if missing). The machine's handling comes
// from `preset` ("excavator", "dumpTruck", "craneTruck", "tank", "car"), applied when the
// component wakes; code may adjust `tuning` afterwards. Wheels: the transforms in `wheels`
// (turned and spun to match), or, when the list is empty, the preset's hidden wheels (tracked
// machines stand on those under their tracks).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/vehicle/vehicle_tuning.h"

namespace dig {

class Rigidbody;

class VehicleController : public Component {
  public:
    VehicleController();
    ~VehicleController() override;

    float steerInput = 0;      // -1 left .. 1 right
    float throttleInput = 0;   // -1 backwards .. 1 forwards
    float brakeInput = 0;      // 0..1
    float handbrakeInput = 0;  // 0..1
    std::string preset = "car";
    std::vector<Ref<Transform>> wheels;  // visible wheels, optional
    VehicleTuning tuning;

    // Forwards speed in m/s along the vehicle's heading, negative when rolling backwards.
    float speed() const;
    // Upright where it stands (heading kept), lifted slightly, all motion stopped.
    void ResetVehicle();
    // Wheels touching the ground right now.
    int groundedWheels() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    static void describe(TypeBuilder<VehicleController>& t);

    struct Rig;  // the wheel rig and what it does before each physics step

  private:
    std::unique_ptr<Rig> rig_;
    Rigidbody* body();
};

}  // namespace dig
