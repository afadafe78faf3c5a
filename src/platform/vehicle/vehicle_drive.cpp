// Wheeled machines steer their front axles and drive every wheel. Tracked machines turn like
// crawlers: the hidden wheels are set along the motion the tracks ask for (a turn on the spot
// included), so that their grip does not fight the turn, and the chassis is brought to the
// asked-for rate of turn.
#include "platform/vehicle/vehicle_drive.h"

#include <algorithm>
#include <cmath>

namespace dig {

WheelLayout hiddenWheels(const VehicleTuning& t) {
    WheelLayout w;
    float y = t.wheelY != 0 ? t.wheelY : t.wheelRadius;
    for (size_t a = 0; a < t.axles.size(); ++a)
        for (float x : {-t.halfTrack, t.halfTrack}) {
            w.at.push_back({x, y, t.axles[a]});
            w.steers.push_back(static_cast<int>(a) < t.steeredAxles);
        }
    return w;
}

WheelRigTuning rigTuning(const VehicleTuning& t) {
    WheelRigTuning bt;
    bt.suspensionStiffness = t.suspensionStiffness;
    bt.suspensionCompression = t.suspensionCompression;
    bt.suspensionDamping = t.suspensionRelaxation;
    bt.frictionSlip = t.frictionSlip;
    bt.maxSuspensionTravelCm = t.suspensionRest * 100 * 1.5f;
    bt.maxSuspensionForce = t.mass * 9.81f * 4;
    return bt;
}

std::vector<WheelMount> wheelMounts(const VehicleTuning& t, const WheelLayout& wheels) {
    std::vector<WheelMount> mounts;
    for (const Vec3& at : wheels.at) {
        WheelMount m;
        m.point = at + Vec3{0, t.suspensionRest, 0};
        m.restLength = t.suspensionRest;
        m.radius = t.wheelRadius;
        m.rollInfluence = t.rollInfluence;
        m.front = at.z > 0;
        mounts.push_back(m);
    }
    return mounts;
}

void planDrive(const VehicleTuning& t, const WheelLayout& wheels, const DriveInputs& in, float v,
               bool grounded, float dt, DrivePlan& plan) {
    const int n = static_cast<int>(wheels.at.size());
    plan.wheels.assign(wheels.at.size(), WheelCommand{});
    plan.turn = false;
    plan.turnRate = plan.maxTurnChange = 0;
    if (n == 0) return;
    float steer = std::clamp(in.steer, -1.0f, 1.0f);
    float throttle = std::clamp(in.throttle, -1.0f, 1.0f);
    float brake = std::clamp(in.brake, 0.0f, 1.0f);
    float handbrake = std::clamp(in.handbrake, 0.0f, 1.0f);
    // Engine: full force up to the top speed, fading over its last tenth.
    float limit = throttle >= 0 ? t.maxSpeed : t.maxReverseSpeed;
    float along = throttle >= 0 ? v : -v;
    float fade = std::clamp((limit - along) / (0.1f * limit), 0.0f, 1.0f);
    float engine = throttle * t.engineForce * fade / static_cast<float>(n);
    // Brakes are impulses per wheel and step in Bullet: a deceleration of the whole mass.
    auto impulse = [&](float decel) { return decel * t.mass * dt / static_cast<float>(n); };
    float rolling = std::fabs(throttle) < 0.01f ? impulse(t.idleDecel) : 0;
    for (int i = 0; i < n; ++i) {
        WheelCommand& w = plan.wheels[static_cast<size_t>(i)];
        bool rear = wheels.at[static_cast<size_t>(i)].z <= 0;
        float b = std::max(brake * impulse(t.brakeDecel), rolling);
        if (handbrake > 0 && (rear || t.tracked))
            b = std::max(b, handbrake * impulse(t.handbrakeDecel));
        w.engineForce = b > rolling ? 0 : engine;
        w.brake = b;
    }
    if (t.tracked) {
        // Rate of turn asked for (turning while reversing keeps the stick's sense, as crawlers
        // do), the wheels set along the motion it makes, and the chassis yaw brought towards it.
        float rate = grounded ? steer * t.turnRate * kDeg2Rad : 0;
        for (int i = 0; i < n; ++i) {
            Vec3 p = wheels.at[static_cast<size_t>(i)];
            float vx = rate * p.z, vz = v - rate * p.x;
            float a = (std::fabs(vx) + std::fabs(vz) < 1e-3f) ? 0 : std::atan2(vx, vz);
            if (vz < 0) a = std::atan2(-vx, -vz);
            plan.wheels[static_cast<size_t>(i)].steering = std::clamp(a, -1.4f, 1.4f);
        }
        plan.turn = true;
        plan.turnRate = rate;
        plan.maxTurnChange = 3.0f * dt * 4;
    } else {
        // Less lock at speed, as a driver would steer.
        float lock = t.maxSteerAngle * kDeg2Rad / (1 + std::fabs(v) * 0.06f);
        for (int i = 0; i < n; ++i)
            plan.wheels[static_cast<size_t>(i)].steering =
                wheels.steers[static_cast<size_t>(i)] ? steer * lock : 0;
    }
}

}  // namespace dig
