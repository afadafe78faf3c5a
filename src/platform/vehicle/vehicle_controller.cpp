// The vehicle controller on the physics' ray-cast wheel rig.
//
// Wheeled machines steer their front axles and drive every wheel. Tracked machines turn like
// crawlers: the hidden wheels are set along the motion the tracks ask for (a turn on the spot
// included), so that their grip does not fight the turn, and the chassis is brought to the
// asked-for rate of turn.
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/step_listener.h"
#include "platform/physics/wheel_rig.h"
#include "platform/vehicle/vehicle_pause.h"

namespace dig {

struct VehicleController::Rig : PhysicsStepListener {
    VehicleController* owner = nullptr;
    WheelRig wheels;
    std::vector<Vec3> wheelAt;    // wheel centres at rest, object space
    std::vector<Quat> wheelBase;  // visible wheels' rotations at rest (local)
    std::vector<float> spin;      // degrees
    std::vector<bool> steers;     // wheeled machines: this wheel turns with the steering

    void detach() { wheels.clear(); }

    void build(Rigidbody& rb) {
        const VehicleTuning& t = owner->tuning;
        WheelRigTuning bt;
        bt.suspensionStiffness = t.suspensionStiffness;
        bt.suspensionCompression = t.suspensionCompression;
        bt.suspensionDamping = t.suspensionRelaxation;
        bt.frictionSlip = t.frictionSlip;
        bt.maxSuspensionTravelCm = t.suspensionRest * 100 * 1.5f;
        bt.maxSuspensionForce = t.mass * 9.81f * 4;
        if (wheelAt.empty()) layout();
        spin.assign(wheelAt.size(), 0);
        std::vector<WheelMount> mounts;
        for (const Vec3& at : wheelAt) {
            WheelMount m;
            m.point = at + Vec3{0, t.suspensionRest, 0};
            m.restLength = t.suspensionRest;
            m.radius = t.wheelRadius;
            m.rollInfluence = t.rollInfluence;
            m.front = at.z > 0;
            mounts.push_back(m);
        }
        wheels.build(rb, bt, mounts);
    }

    // Where the wheels sit at rest, taken once: from the visible wheels, or the preset's.
    void layout() {
        const VehicleTuning& t = owner->tuning;
        wheelAt.clear();
        wheelBase.clear();
        steers.clear();
        if (!owner->wheels.empty()) {
            // Visible wheels: those in the front half steer.
            for (auto& w : owner->wheels) {
                Transform* wt = w.get();
                Vec3 p = wt ? owner->transform().inverseTransformPoint(wt->position()) : Vec3{};
                wheelAt.push_back(p);
                wheelBase.push_back(wt ? wt->localRotation() : Quat{});
                steers.push_back(p.z > 0);
            }
        } else {
            float y = t.wheelY != 0 ? t.wheelY : t.wheelRadius;
            for (size_t a = 0; a < t.axles.size(); ++a)
                for (float x : {-t.halfTrack, t.halfTrack}) {
                    wheelAt.push_back({x, y, t.axles[a]});
                    steers.push_back(static_cast<int>(a) < t.steeredAxles);
                }
        }
    }

    void beforeStep(float dt) override {
        Rigidbody* rb = owner->body();
        if (!rb || !WheelRig::inSimulation(*rb)) {
            detach();
            return;
        }
        if (!wheels.builtOn(*rb)) build(*rb);
        if (rb->effectivelyKinematic()) return;  // paused or held by a script: wheels rest
        const VehicleTuning& t = owner->tuning;
        float steer = std::clamp(owner->steerInput, -1.0f, 1.0f);
        float throttle = std::clamp(owner->throttleInput, -1.0f, 1.0f);
        float brake = std::clamp(owner->brakeInput, 0.0f, 1.0f);
        float handbrake = std::clamp(owner->handbrakeInput, 0.0f, 1.0f);
        float v = owner->speed();
        int n = wheels.wheelCount();
        // Engine: full force up to the top speed, fading over its last tenth.
        float limit = throttle >= 0 ? t.maxSpeed : t.maxReverseSpeed;
        float along = throttle >= 0 ? v : -v;
        float fade = std::clamp((limit - along) / (0.1f * limit), 0.0f, 1.0f);
        float engine = throttle * t.engineForce * fade / static_cast<float>(n);
        // Brakes are impulses per wheel and step in Bullet: a deceleration of the whole mass.
        auto impulse = [&](float decel) { return decel * t.mass * dt / static_cast<float>(n); };
        float rolling = std::fabs(throttle) < 0.01f ? impulse(t.idleDecel) : 0;
        for (int i = 0; i < n; ++i) {
            bool rear = wheelAt[static_cast<size_t>(i)].z <= 0;
            float b = std::max(brake * impulse(t.brakeDecel), rolling);
            if (handbrake > 0 && (rear || t.tracked))
                b = std::max(b, handbrake * impulse(t.handbrakeDecel));
            wheels.setEngineForce(i, b > rolling ? 0 : engine);
            wheels.setBrake(i, b);
        }
        if (t.tracked) {
            // Rate of turn asked for (turning while reversing keeps the stick's sense, as
            // crawlers do), the wheels set along the motion it makes, and the chassis yaw
            // brought towards it.
            float w = steer * t.turnRate * kDeg2Rad;
            // Off the ground the tracks cannot turn it: they only hold its heading.
            bool grounded = false;
            for (int i = 0; i < n; ++i)
                grounded |= wheels.wheel(i).inContact;
            if (!grounded) w = 0;
            for (int i = 0; i < n; ++i) {
                Vec3 p = wheelAt[static_cast<size_t>(i)];
                float vx = w * p.z, vz = v - w * p.x;
                float a = (std::fabs(vx) + std::fabs(vz) < 1e-3f) ? 0 : std::atan2(vx, vz);
                if (vz < 0) a = std::atan2(-vx, -vz);
                wheels.setSteering(i, std::clamp(a, -1.4f, 1.4f));
            }
            wheels.turnTowards(w, 3.0f * dt * 4);
        } else {
            // Less lock at speed, as a driver would steer.
            float lock = t.maxSteerAngle * kDeg2Rad / (1 + std::fabs(v) * 0.06f);
            for (int i = 0; i < n; ++i)
                wheels.setSteering(i, steers[static_cast<size_t>(i)] ? steer * lock : 0);
        }
        // Suspension and tyre impulses go in before the step, so that the step's gravity and
        // contacts settle them and the velocity read after it is the vehicle's true motion.
        wheels.update(dt);
    }
};

VehicleController::VehicleController() : rig_(std::make_unique<Rig>()) {
    rig_->owner = this;
}

VehicleController::~VehicleController() {
    Physics::removeStepListener(rig_.get());
}

Rigidbody* VehicleController::body() {
    return gameObject().getComponent<Rigidbody>();
}

void VehicleController::awake() {
    if (!preset.empty() && !VehicleTuning::preset(preset, tuning))
        Log::error("VehicleController on " + gameObject().path() + ": unknown preset \"" + preset +
                   "\"");
    Rigidbody* rb = body();
    if (!rb) rb = gameObject().addComponent<Rigidbody>();
    rb->mass = tuning.mass;
    rb->centerOfMass = tuning.centerOfMass;
    rb->angularDrag = 0.5f;
}

void VehicleController::onEnable() {
    Physics::addStepListener(rig_.get());
}

void VehicleController::onDisable() {
    Physics::removeStepListener(rig_.get());
    rig_->detach();
}

float VehicleController::speed() const {
    auto* rb = gameObject().getComponent<Rigidbody>();
    if (!rb) return 0;
    return dot(rb->velocity(), transform().forward());
}

int VehicleController::groundedWheels() const {
    int n = 0;
    for (int i = 0; i < rig_->wheels.wheelCount(); ++i)
        n += rig_->wheels.wheel(i).inContact ? 1 : 0;
    return n;
}

void VehicleController::ResetVehicle() {
    Transform& t = transform();
    // Keep the heading; a vehicle standing on its nose or tail takes it from its roof.
    Vec3 f = t.forward();
    if (std::fabs(f.y) > 0.99f) f = f.y < 0 ? t.up() : t.up() * -1.0f;
    f.y = 0;
    Quat upright = length(f) < 1e-3f ? Quat{} : Quat::lookRotation(normalize(f), Vec3::up());
    t.setPositionAndRotation(t.position() + Vec3{0, 0.5f, 0}, upright);
    if (Rigidbody* rb = body()) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    if (auto* pause = gameObject().getComponent<VehiclePause>()) pause->forgetMotion();
    steerInput = throttleInput = brakeInput = handbrakeInput = 0;
    rig_->wheels.resetSuspension();
}

void VehicleController::lateUpdate() {
    if (!rig_->wheels.built() || wheels.empty()) return;
    float dt = Time::deltaTime();
    float v = speed();
    for (size_t i = 0; i < wheels.size() && i < rig_->wheelAt.size(); ++i) {
        Transform* w = wheels[i].get();
        if (!w || static_cast<int>(i) >= rig_->wheels.wheelCount()) continue;
        WheelState wi = rig_->wheels.wheel(static_cast<int>(i));
        rig_->spin[i] = std::fmod(rig_->spin[i] + v * dt / tuning.wheelRadius * kRad2Deg, 360.0f);
        float drop = wi.inContact ? wi.suspensionLength : tuning.suspensionRest;
        Vec3 centre = rig_->wheelAt[i] + Vec3{0, tuning.suspensionRest - drop, 0};
        Transform* parent = w->parent();
        Vec3 world = transform().transformPoint(centre);
        w->setLocalPosition(parent ? parent->inverseTransformPoint(world) : world);
        Quat steer = Quat::angleAxis(tuning.tracked ? 0 : wi.steering * kRad2Deg, Vec3::up());
        w->setLocalRotation(steer * rig_->wheelBase[i] *
                            Quat::angleAxis(rig_->spin[i], Vec3::right()));
    }
}

void VehicleController::describe(TypeBuilder<VehicleController>& t) {
    t.field("steerInput", &VehicleController::steerInput)
        .field("throttleInput", &VehicleController::throttleInput)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("handbrakeInput", &VehicleController::handbrakeInput)
        .field("preset", &VehicleController::preset)
        .field("wheels", &VehicleController::wheels);
    t.property<float>("speed", [](VehicleController& c) { return c.speed(); });
    t.op("ResetVehicle", &VehicleController::ResetVehicle);
}

}  // namespace dig
