// Driving the game's machines on level ground with real physics.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_pause.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Builds machines from their tuning presets on flat ground, drives them through the controller's
// inputs and checks how they move. machine() makes one and lets it settle; a test then sets
// throttle, steering or brake, which hold until overwritten, and run() advances the physics in
// steps of 0.02 seconds. The driving and steering tests go through the whole list of machines and
// rebuild the world for each one. The others take a single machine into the air, onto its side or
// through a pause.
class Vehicles : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        ground(600);
    }
    // A machine with a chassis box over its (hidden or listed) wheels, standing at the origin.
    VehicleController* machine(const std::string& preset) {
        GameObject* v = createObject("Player");
        auto* vc = v->addComponent<VehicleController>();
        vc->preset = preset;
        // A separate copy of the tuning, read here only to size the chassis box before the
        // controller is woken again.
        VehicleTuning t;
        VehicleTuning::preset(preset, t);
        auto* box = v->addComponent<BoxCollider>();
        // Relies on the axles being listed from front to rear; the other way round the span would
        // be negative.
        float span = t.axles.front() - t.axles.back();
        box->size = {2 * t.halfTrack + 0.5f, 1.4f, span + 2 * t.wheelRadius + 0.6f};
        // Keeps the box clear of the ground so the wheels carry the machine. With a wheel radius
        // of 0.5 the centre is at 1.35 and the box spans 0.65 to 2.05.
        box->center = {0, 2 * t.wheelRadius + 0.35f, 0};
        vc->awake();  // the preset is applied on wake; run it again now that `preset` is set
        run(1.0f);    // settle on the suspension
        return vc;
    }
    // Rounds to whole steps, as a plain cast would lose one whenever the division came out just
    // under a whole number. run(0.02f) is exactly one step.
    void run(float seconds) { frames(static_cast<int>(std::lround(seconds / 0.02f)), 0.02f); }
    // Degrees from +z towards +x, so facing +x gives 90. The result jumps between 180 and -180,
    // which is why differences are passed through std::remainder.
    static float heading(const Transform& t) {
        return std::atan2(t.forward().x, t.forward().z) * kRad2Deg;
    }
};

const char* const kMachines[] = {"excavator", "dumpTruck", "craneTruck", "tank"};

TEST_F(Vehicles, ThrottleDrivesForwardsAndBackwardsAndTheBrakeStops) {
    for (const char* name : kMachines) {
        // Each machine gets a fresh world; otherwise the previous one would still be standing or
        // driving there with its inputs set.
        World::get().unloadAll();
        SetUp();
        VehicleController* vc = machine(name);
        Transform& t = vc->transform();
        EXPECT_GE(vc->groundedWheels(), 4) << name << " stands on its wheels";
        vc->throttleInput = 1;
        float top = 0;
        for (int i = 0; i < 400; ++i) {  // 8 s at full throttle
            run(0.02f);
            // The highest speed is kept over the whole run, since an overshoot could be gone by
            // the last step.
            top = std::max(top, vc->speed());
            // An up vector with y of 0.97 is a lean of about 14 degrees.
            ASSERT_GT(t.up().y, 0.97f) << name << " tips at full throttle";
            ASSERT_GT(t.position().y, -0.2f) << name << " sinks into the ground";
        }
        EXPECT_GT(vc->speed(), 0.8f * vc->tuning.maxSpeed) << name;
        EXPECT_LT(top, 1.1f * vc->tuning.maxSpeed) << name << " keeps to its top speed";
        EXPECT_GT(t.position().z, 10) << name << " went forwards";
        EXPECT_LT(std::fabs(t.position().x), 1.0f) << name << " runs straight";
        vc->throttleInput = 0;
        vc->brakeInput = 1;
        run(3);
        EXPECT_LT(std::fabs(vc->speed()), 0.1f) << name << " stops under the brake";
        vc->brakeInput = 0;
        vc->throttleInput = -1;
        run(3);
        EXPECT_LT(vc->speed(), -1.0f) << name << " reverses";
    }
}

TEST_F(Vehicles, SteeringTurnsRightAndTrackedMachinesTurnOnTheSpot) {
    for (const char* name : kMachines) {
        World::get().unloadAll();
        SetUp();
        VehicleController* vc = machine(name);
        Transform& t = vc->transform();
        vc->throttleInput = 1;
        vc->steerInput = 1;
        for (int i = 0; i < 250; ++i) {
            run(0.02f);
            ASSERT_GT(t.up().y, 0.9f) << name << " tips in a full-lock turn";
        }
        EXPECT_GT(t.position().x, 2) << name << " turned right";
        if (!vc->tuning.tracked) continue;
        vc->throttleInput = 0;
        // Brings the machine to rest first, so the distance checked below comes from the spot turn
        // and not from leftover speed.
        vc->brakeInput = 1;
        run(2);
        vc->brakeInput = 0;
        Vec3 at = t.position();
        float h0 = heading(t);
        vc->steerInput = -1;
        run(2);
        // Wraps the difference into -180 to 180: from 170 to -170 gives 20, not -340. A left turn
        // of more than 180 degrees would read as a right turn.
        float turned = std::remainder(heading(t) - h0, 360.0f);
        EXPECT_LT(turned, -45) << name << " turns left on the spot";
        EXPECT_LT(distance(t.position(), at), 1.0f) << name << " stays where it is";
    }
}

TEST_F(Vehicles, TracksDoNotTurnAMachineInTheAir) {
    VehicleController* vc = machine("tank");
    Transform& t = vc->transform();
    t.setPosition({0, 6, 0});
    vc->steerInput = 1;
    float h0 = heading(t);
    run(0.5f);
    ASSERT_GT(t.position().y, 2) << "still falling";
    EXPECT_LT(std::fabs(std::remainder(heading(t) - h0, 360.0f)), 2.0f);
    // The steering is still held, so once the tracks touch down the same input has to turn the
    // machine.
    run(2.5f);
    EXPECT_GT(std::remainder(heading(t) - h0, 360.0f), 20) << "turns once it stands";
}

TEST_F(Vehicles, ResetPutsATippedMachineUprightWithoutMotion) {
    VehicleController* vc = machine("dumpTruck");
    Transform& t = vc->transform();
    t.setPositionAndRotation({5, 1.5f, 5}, Quat::euler({0, 60, 90}));  // on its side
    run(3);
    ASSERT_LT(t.up().y, 0.5f) << "it lies on its side";
    // Heading and position are taken after the fall, as the reset works from where the machine
    // lies, not from where it was dropped.
    float h = heading(t);
    Vec3 at = t.position();
    vc->ResetVehicle();
    // No step is run before these checks, so the reset has to set the pose and clear the
    // velocities within the call.
    EXPECT_NEAR(t.up().y, 1, 1e-4f);
    EXPECT_NEAR(t.position().y, at.y + 0.5f, 1e-4f) << "lifted slightly";
    EXPECT_NEAR(t.position().x, at.x, 1e-4f);
    EXPECT_NEAR(std::remainder(heading(t) - h, 360.0f), 0, 1.0f) << "the heading is kept";
    auto* rb = vc->gameObject().getComponent<Rigidbody>();
    EXPECT_EQ(rb->velocity(), Vec3{});
    EXPECT_EQ(rb->angularVelocity(), Vec3{});
    run(2);
    EXPECT_GT(t.up().y, 0.99f);
    EXPECT_LT(length(rb->velocity()), 0.1f);
}

TEST_F(Vehicles, PauseHoldsStillUnderThrottleAndRestoresTheVelocity) {
    VehicleController* vc = machine("excavator");
    auto* pause = vc->gameObject().addComponent<VehiclePause>();
    auto* rb = vc->gameObject().getComponent<Rigidbody>();
    vc->throttleInput = 1;
    run(3);
    float before = vc->speed();
    ASSERT_GT(before, 2);
    pause->pause = true;  // as a mission script writes it, from a trigger message
    // One step lets the pause take hold of the flag, which was written directly; the position to
    // hold is read only after it.
    run(0.02f);
    Vec3 held = vc->transform().position();
    run(2);
    EXPECT_EQ(vc->transform().position(), held) << "held still with the throttle open";
    EXPECT_EQ(vc->speed(), 0);
    pause->pause = false;
    run(0.02f);
    // The tolerance leaves room for what the open throttle adds in the one step since release.
    EXPECT_NEAR(vc->speed(), before, 0.35f) << "moves on as fast as before";
    EXPECT_GT(length(rb->velocity()), 2);
    // Paused again and released without throttle: it rolls on and slows, it does not jump.
    pause->setPause(true);
    // Closed while paused, so the speed after release can only come from the restored velocity and
    // not from the engine.
    vc->throttleInput = 0;
    run(1);
    pause->setPause(false);
    run(0.02f);
    EXPECT_GT(vc->speed(), 2);
}

}  // namespace
}  // namespace dig::test
