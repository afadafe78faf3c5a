// The vehicle controller on the physics' ray-cast wheel rig, worked by the drive plan
// (vehicle_drive.h) before every physics step.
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
#include "platform/vehicle/vehicle_drive.h"
#include "platform/vehicle/vehicle_pause.h"

namespace dig {

// The physics side of the controller. It listens for steps while the component is enabled, builds
// the wheels on the first step that finds a simulated body, and keeps the state `lateUpdate` needs
// to draw them.
struct VehicleController::Rig : PhysicsStepListener {
    VehicleController* owner = nullptr;
    WheelRig wheels;
    WheelLayout layout;           // wheel centres at rest, object space
    std::vector<Quat> wheelBase;  // visible wheels' rotations at rest (local)
    std::vector<float> spin;      // degrees
    DrivePlan plan;
    Ref<Rigidbody> rigidbody;  // the body found last step (looked up again once it is gone)

    // Drops the wheels but keeps the layout, so a rebuild uses the same rest positions.
    void detach() { wheels.clear(); }

    void build(Rigidbody& rb) {
        const VehicleTuning& t = owner->tuning;
        // Measured once only: `lateUpdate` moves the visible wheels with the suspension, so
        // measuring again later would take a displaced wheel for its rest position.
        if (layout.at.empty()) takeLayout();
        spin.assign(layout.at.size(), 0);
        wheels.build(rb, rigTuning(t), wheelMounts(t, layout));
    }

    // Where the wheels sit at rest, taken once: from the visible wheels, or the preset's.
    void takeLayout() {
        wheelBase.clear();
        if (owner->wheels.empty()) {
            layout = hiddenWheels(owner->tuning);
            return;
        }
        // Visible wheels: those in the front half steer.
        layout = {};
        for (auto& w : owner->wheels) {
            Transform* wt = w.get();
            // An empty wheel slot still gets an entry, at the origin, so that indices stay in line
            // with `owner->wheels`.
            Vec3 p = wt ? owner->transform().inverseTransformPoint(wt->position()) : Vec3{};
            layout.at.push_back(p);
            wheelBase.push_back(wt ? wt->localRotation() : Quat{});
            layout.steers.push_back(p.z > 0);
        }
    }

    void beforeStep(float dt) override {
        Rigidbody* rb = rigidbody.get();
        // The body can be replaced or leave the simulation between steps, so it is checked each
        // time. With none to use, the wheels are dropped, and a later step builds them again.
        if (!rb || !WheelRig::inSimulation(*rb)) rigidbody = rb = owner->body();
        if (!rb || !WheelRig::inSimulation(*rb)) {
            detach();
            return;
        }
        if (!wheels.builtOn(*rb)) build(*rb);
        if (rb->effectivelyKinematic()) return;  // paused or held by a script: wheels rest
        int n = wheels.wheelCount();
        bool grounded = false;
        // These contacts date from the previous step's `wheels.update`, since this step's comes
        // last.
        for (int i = 0; i < n; ++i)
            grounded |= wheels.wheel(i).inContact;
        DriveInputs in{owner->steerInput, owner->throttleInput, owner->brakeInput,
                       owner->handbrakeInput};
        // Signed: negative when rolling backwards.
        float speed = dot(rb->velocity(), owner->transform().forward());
        planDrive(owner->tuning, layout, in, speed, grounded, dt, plan);
        for (int i = 0; i < n && i < static_cast<int>(plan.wheels.size()); ++i) {
            const WheelCommand& w = plan.wheels[static_cast<size_t>(i)];
            wheels.setEngineForce(i, w.engineForce);
            wheels.setBrake(i, w.brake);
            wheels.setSteering(i, w.steering);
        }
        if (plan.turn) wheels.turnTowards(plan.turnRate, plan.maxTurnChange);
        // Suspension and tyre impulses go in before the step, so that the step's gravity and
        // contacts settle them and the velocity read after it is the vehicle's true motion.
        wheels.update(dt);
    }
};

VehicleController::VehicleController() : rig_(std::make_unique<Rig>()) {
    rig_->owner = this;
}

// Physics holds a plain pointer to the rig, so it must be taken off the list before `rig_` is
// freed.
VehicleController::~VehicleController() {
    Physics::removeStepListener(rig_.get());
}

Rigidbody* VehicleController::body() {
    return gameObject().getComponent<Rigidbody>();
}

void VehicleController::awake() {
    // The preset fills the tuning first, because the mass and centre of mass below are read from
    // it. They replace the values a body in the scene already had.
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
    // Off the list first, so no step can rebuild the wheels after they are detached.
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
    // Nose down, the roof points where the vehicle was heading; nose up, it points the opposite
    // way, hence the sign. The forward vector itself has almost no horizontal part left here.
    if (std::fabs(f.y) > 0.99f) f = f.y < 0 ? t.up() : t.up() * -1.0f;
    f.y = 0;
    // A vector this short cannot be normalized, so the vehicle then faces world +z.
    Quat upright = length(f) < 1e-3f ? Quat{} : Quat::lookRotation(normalize(f), Vec3::up());
    // Lifted half a unit, so that it drops onto its wheels rather than starting in the ground.
    t.setPositionAndRotation(t.position() + Vec3{0, 0.5f, 0}, upright);
    if (Rigidbody* rb = body()) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    if (auto* pause = gameObject().getComponent<VehiclePause>()) pause->forgetMotion();
    // Inputs persist until written again, so a throttle left on would drive the vehicle off after
    // the reset.
    steerInput = throttleInput = brakeInput = handbrakeInput = 0;
    rig_->wheels.resetSuspension();
}

// Moves the visible wheels to match the rig. Vehicles without visible wheels have nothing to do
// here.
void VehicleController::lateUpdate() {
    if (!rig_->wheels.built() || wheels.empty()) return;
    float dt = Time::deltaTime();
    float v = speed();
    for (size_t i = 0; i < wheels.size() && i < rig_->layout.at.size(); ++i) {
        Transform* w = wheels[i].get();
        if (!w || static_cast<int>(i) >= rig_->wheels.wheelCount()) continue;
        WheelState wi = rig_->wheels.wheel(static_cast<int>(i));
        // Distance over radius is the turn in radians: 5 m/s for 0.02 s on a 0.5 m wheel is 0.2,
        // about 11.5 degrees. Reversing turns it back, and the remainder keeps the angle small
        // enough to stay precise.
        rig_->spin[i] = std::fmod(rig_->spin[i] + v * dt / tuning.wheelRadius * kRad2Deg, 360.0f);
        // A wheel off the ground hangs at its rest place. In contact, a spring rest of 0.3 pressed
        // to 0.2 raises the wheel by 0.1.
        float drop = wi.inContact ? wi.suspensionLength : tuning.suspensionRest;
        Vec3 centre = rig_->layout.at[i] + Vec3{0, tuning.suspensionRest - drop, 0};
        Transform* parent = w->parent();
        Vec3 world = transform().transformPoint(centre);
        // The centre is in the vehicle's space, but the wheel may hang under another parent, so it
        // goes through world space.
        w->setLocalPosition(parent ? parent->inverseTransformPoint(world) : world);
        // Tracked vehicles turn without steering their wheels, so those stay straight.
        Quat steer = Quat::angleAxis(tuning.tracked ? 0 : wi.steering * kRad2Deg, Vec3::up());
        // Applied right to left: the roll about the wheel's own axle, then its rest rotation, then
        // the steering. In another order the axle would not follow the steering.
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
