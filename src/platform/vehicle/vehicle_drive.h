// How a machine's wheels are worked before each physics step: the driver's four inputs, the
// machine's speed and tuning in, an engine force, a brake and a steering angle per wheel out
// (and, for tracked machines, the rate of turn the tracks bring the chassis to). The vehicle
// controller applies it to its wheel rig; the physics benchmark drives its bare Bullet twin with
// the same plan.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/wheel_rig.h"
#include "platform/vehicle/vehicle_tuning.h"

namespace dig {

struct DriveInputs {
    float steer = 0, throttle = 0, brake = 0, handbrake = 0;
};

struct WheelCommand {
    float engineForce = 0;  // N
    float brake = 0;        // impulse per step
    float steering = 0;     // radians
};

struct DrivePlan {
    std::vector<WheelCommand> wheels;
    bool turn = false;  // tracked: bring the chassis' yaw rate to turnRate, by at most maxChange
    float turnRate = 0;
    float maxTurnChange = 0;
};

// The wheels a machine stands on: their centres at rest (object space) and which of them turn
// with the steering (wheeled machines).
struct WheelLayout {
    std::vector<Vec3> at;
    std::vector<bool> steers;
};

// The preset's hidden wheels (used when a vehicle lists no visible wheels).
WheelLayout hiddenWheels(const VehicleTuning& t);
// The rig's springs and tyres, and a spring mount per wheel.
WheelRigTuning rigTuning(const VehicleTuning& t);
std::vector<WheelMount> wheelMounts(const VehicleTuning& t, const WheelLayout& wheels);

// `speed` is the signed speed along the heading, `grounded` whether any wheel touches the
// ground (off the ground the tracks cannot turn the machine), `dt` the step. Fills `plan`
// (it keeps its memory from step to step).
void planDrive(const VehicleTuning& t, const WheelLayout& wheels, const DriveInputs& in,
               float speed, bool grounded, float dt, DrivePlan& plan);

}  // namespace dig
