/*
 * Builds a complete tuning for a machine name. Each builder starts from the struct's defaults and
 * overrides some fields, so changing a default also reaches the presets that leave it alone.
 * `preset` picks the builder by name, and `presetNames` lists the names it accepts.
 */
#include "platform/vehicle/vehicle_tuning.h"

namespace dig {

namespace {

VehicleTuning excavator() {
    VehicleTuning t;
    t.mass = 8000;
    t.centerOfMass = {0, 0.55f, 0};
    t.tracked = true;
    // Over 8000 kg this gives at most 4.5 m/s^2; three axles make six wheels, so each gets 6000 N.
    t.engineForce = 36000;
    t.maxSpeed = 4.5f;
    t.maxReverseSpeed = 3;
    t.turnRate = 38;
    t.wheelRadius = 0.42f;
    t.suspensionRest = 0.3f;
    t.suspensionStiffness = 55;
    t.halfTrack = 1.15f;
    t.axles = {1.55f, 0, -1.55f};
    return t;
}

VehicleTuning dumpTruck() {
    VehicleTuning t;
    t.mass = 6000;
    t.centerOfMass = {0, 0.75f, 0.3f};
    t.engineForce = 26000;
    t.maxSpeed = 13;
    t.maxReverseSpeed = 4.5f;
    t.maxSteerAngle = 32;
    t.wheelRadius = 0.78f;
    t.suspensionRest = 0.3f;
    t.halfTrack = 1.05f;
    t.axles = {2.3f, -1.5f};
    return t;
}

// The mobile crane: long, slow and heavy; its two front axles steer, so it needs room to turn.
VehicleTuning craneTruck() {
    VehicleTuning t;
    t.mass = 14000;
    t.centerOfMass = {0, 0.8f, 0};
    t.engineForce = 42000;
    t.maxSpeed = 7;
    t.maxReverseSpeed = 3;
    t.brakeDecel = 5;
    t.maxSteerAngle = 30;
    t.wheelRadius = 0.62f;
    t.suspensionRest = 0.3f;
    t.halfTrack = 1.2f;
    t.axles = {3.4f, 1.9f, -2.4f, -3.9f};  // where the model's wheels are
    // Counts from the start of `axles`, so the axles at 3.4 and 1.9 steer; reordering that list
    // changes which wheels turn.
    t.steeredAxles = 2;
    return t;
}

VehicleTuning tank() {
    VehicleTuning t;
    t.mass = 10000;
    t.centerOfMass = {0, 0.5f, 0};
    t.tracked = true;
    t.engineForce = 60000;
    t.maxSpeed = 9;
    t.maxReverseSpeed = 4;
    t.turnRate = 50;
    t.wheelRadius = 0.42f;
    t.suspensionRest = 0.3f;
    t.suspensionStiffness = 55;
    t.halfTrack = 1.3f;
    t.axles = {1.9f, 0, -1.9f};
    return t;
}

VehicleTuning car() {
    return VehicleTuning{};
}

}  // namespace

// Replaces the whole of `out`, earlier adjustments included; an unknown name leaves it untouched.
// Matching is case-sensitive.
bool VehicleTuning::preset(const std::string& name, VehicleTuning& out) {
    if (name == "excavator")
        out = excavator();
    else if (name == "dumpTruck")
        out = dumpTruck();
    else if (name == "craneTruck")
        out = craneTruck();
    else if (name == "tank")
        out = tank();
    else if (name == "car")
        out = car();
    else
        return false;
    return true;
}

// Has to be kept in step by hand with the names `preset` compares against.
std::vector<std::string> VehicleTuning::presetNames() {
    return {"excavator", "dumpTruck", "craneTruck", "tank", "car"};
}

}  // namespace dig
