// How a vehicle drives: mass, engine, brakes, steering and the wheels it stands on. Presets give
// the game's machines; a scene picks one with VehicleController.preset.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace dig {

struct VehicleTuning {
    float mass = 1500;              // kg
    Vec3 centerOfMass{0, 0.5f, 0};  // local; low, so the machine does not tip
    bool tracked = false;           // crawler tracks: turns by the tracks, on the spot too
    float engineForce = 6000;       // N, all driven wheels together
    float maxSpeed = 12;            // m/s forwards
    float maxReverseSpeed = 4;      // m/s backwards
    float brakeDecel = 7;           // m/s^2 at brake 1
    float handbrakeDecel = 9;       // m/s^2
    float idleDecel = 0.8f;         // m/s^2 rolling resistance without throttle
    float maxSteerAngle = 32;       // degrees, front wheels (wheeled machines)
    float turnRate = 40;            // degrees per second on the spot (tracked machines)
    // Wheels (hidden under the tracks of tracked machines).
    float wheelRadius = 0.5f;
    float suspensionRest = 0.35f;    // m
    float suspensionStiffness = 40;  // per kg of chassis
    float suspensionCompression = 4.4f;
    float suspensionRelaxation = 2.6f;
    float frictionSlip = 1.4f;
    float rollInfluence = 0.05f;            // less roll from side forces: no tipping in tight turns
    float halfTrack = 1.0f;                 // wheel centre to the middle, sideways
    std::vector<float> axles{1.5f, -1.5f};  // z of each axle, front first
    int steeredAxles = 1;                   // the first N axles steer (wheeled machines)
    float wheelY = 0;  // y of the wheel centres at rest (local); 0: wheelRadius

    static bool preset(const std::string& name, VehicleTuning& out);  // false: unknown name
    static std::vector<std::string> presetNames();
};

}  // namespace dig
