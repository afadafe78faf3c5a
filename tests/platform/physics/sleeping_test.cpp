// Bodies at rest fall asleep and wake when anything reaches them; asleep they keep every game
// rule that depends on contact (a stay in every step inside a volume).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_pause.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Brings bodies to rest until they sleep, then checks what they still receive and what wakes them.
// The usual path is to build a scene, call settle, note the pose or the stay count, make a change
// and step again. A Recorder on a body or volume logs enters, stays and exits. Steps are 0.02 s
// long, and the expected stay on which the bar fills rests on that length.
class Sleeping : public WorldTest {
  protected:
    void step(int n = 1) { frames(n, 0.02f); }
    // Steps until the body sleeps (a body at rest takes a little over 2 s).
    void settle(Rigidbody* rb) {
        for (int i = 0; i < 250 && !rb->isSleeping(); ++i)
            step();
        // A failed ASSERT ends settle alone; the calling test runs on with a body that is still
        // awake.
        ASSERT_TRUE(rb->isSleeping()) << rb->gameObject().name << " never fell asleep";
    }
};

// A crate standing on the ground where it was put: it settles at once.
Rigidbody* crate(const std::string& name, Vec3 at, float size = 1) {
    // The given point is the one under the crate, so the centre is put half a size higher: 0.5 for
    // a crate of size 1 at y = 0.
    GameObject* o = box(name, at + Vec3{0, size / 2, 0}, {size, size, size});
    auto* rb = o->addComponent<Rigidbody>();
    rb->mass = 50;
    return rb;
}

TEST_F(Sleeping, ABodyAtRestFallsAsleepAndIsLeftOutOfTheSteps) {
    ground();
    Rigidbody* rb = crate("Crate", {0, 0, 0});
    step(50);
    EXPECT_FALSE(rb->isSleeping()) << "not before it has rested for a while";
    settle(rb);
    Vec3 at = rb->transform().position();
    // The version catches a write that puts the same pose back, which comparing positions would
    // miss.
    unsigned long version = rb->transform().version();
    step(100);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_EQ(rb->transform().version(), version) << "a sleeping body's pose is not written";
    EXPECT_EQ(rb->transform().position(), at);
    EXPECT_EQ(rb->velocity(), Vec3{});
}

TEST_F(Sleeping, AsleepInsideAVolumeTheBodyGetsAStayInEveryStep) {
    // The drill and picking bars fill while the machine stands still: a crate resting in a
    // volume, and a machine held by its pause switch (a kinematic body while held).
    for (bool heldMachine : {false, true}) {
        World::get().unloadAll();
        ground();
        GameObject* volume = triggerVolume("DrillPoint", {0, 1, 0}, {4, 2, 4});
        Recorder* volumeLog = volume->addComponent<Recorder>();
        Rigidbody* rb = nullptr;
        if (heldMachine) {
            GameObject* m = machine("Excavator", {0, 0.6f, 0});
            m->getComponent<VehiclePause>()->setPause(true);
            rb = m->getComponent<Rigidbody>();
        } else {
            // The crate takes the machine's name so that the counts of log lines below hold for
            // both rounds.
            rb = crate("Excavator", {0, 0, 0});
        }
        Recorder* log = rb->gameObject().addComponent<Recorder>();
        const char* what = heldMachine ? "held machine" : "resting crate";
        settle(rb);
        int stays = log->stays;
        step(200);
        EXPECT_TRUE(rb->isSleeping()) << what;
        EXPECT_EQ(log->stays, stays + 200) << what << ": one stay per step while asleep";
        EXPECT_EQ(volumeLog->count("stay Excavator"), log->stays) << what;
        EXPECT_EQ(log->count("enter DrillPoint"), 1) << what;
        EXPECT_EQ(log->count("exit DrillPoint"), 0) << what;
        // A stay adds 0.3 * 0.02 = 0.006 to the bar, and 1 / 0.006 is 166.7, so stay 167 fills it.
        // The 200 steps after settling are enough to get past that number.
        EXPECT_EQ(log->fullAtStay, 167) << what << ": the bar filled on the 167th step inside";
    }
}

TEST_F(Sleeping, ASleepingBodyWakesWhenSomethingReachesIt) {
    struct Case {
        const char* what;
        // Builds what the case needs besides the ground and the crate; returns the ground.
        std::function<GameObject*(Rigidbody& crate)> build;
        std::function<void(Rigidbody& crate, GameObject& ground)> act;
        // What waking must lead to, from the crate's resting pose.
        std::function<bool(Rigidbody& crate, Vec3 restedAt)> moved;
    };
    auto rose = [](Rigidbody& c, Vec3 at) { return c.transform().position().y > at.y + 0.5f; };
    auto fell = [](Rigidbody& c, Vec3 at) { return c.transform().position().y < at.y - 0.5f; };
    auto slid = [](Rigidbody& c, Vec3 at) { return c.transform().position().x > at.x + 0.3f; };
    auto plainGround = [](Rigidbody&) { return ground(); };
    const Case cases[] = {
        {"hit by a falling ball", plainGround,
         [](Rigidbody&, GameObject&) {
             // The ball comes down off the crate's centre, so it can tip it as well; a shift of
             // over 1 cm or a turn counts as moved.
             ball("Stone", {0.3f, 4, 0.2f}, 0.4f);
         },
         [](Rigidbody& c, Vec3 at) {
             return length(c.transform().position() - at) > 0.01f ||
                    c.transform().rotation() != Quat{};
         }},
        {"pushed by a force", plainGround,
         [](Rigidbody& c, GameObject&) {
             // One step of 60000 N on 50 kg gives 24 m/s, far more than friction takes away before
             // the crate has slid 0.3 m.
             c.addForce({60000, 0, 0});
         },
         slid},
        {"pushed by an impulse at a point", plainGround,
         [](Rigidbody& c, GameObject&) {
             c.addForceAtPosition({2000, 0, 0}, c.transform().position(), ForceMode::Impulse);
         },
         slid},
        {"thrown by an explosion", plainGround,
         [](Rigidbody& c, GameObject&) {
             c.addExplosionForce(3000, c.transform().position() - Vec3{0, 1, 0}, 5, 0,
                                 ForceMode::Impulse);
         },
         rose},
        {"given a velocity", plainGround,
         [](Rigidbody& c, GameObject&) {
             // 6 m/s upwards carries it 36 / (2 * 9.81) = 1.8 m high, well over the 0.5 that rose
             // asks for.
             c.setVelocity({0, 6, 0});
         },
         rose},
        {"given a spin", plainGround,
         [](Rigidbody& c, GameObject&) {
             c.setAngularVelocity({0, 3, 0});
         },
         [](Rigidbody& c, Vec3) { return std::fabs(c.transform().eulerAngles().y) > 5; }},
        {"lifted by a script", plainGround,
         [](Rigidbody& c, GameObject&) {
             c.transform().setPosition(c.transform().position() + Vec3{0, 3, 0});
         },
         [](Rigidbody& c, Vec3 at) {  // it falls back down from up there
             // Just after the lift y is about 3 m too high, so this holds only once the crate has
             // fallen back, after about 0.78 s or 39 steps.
             float y = c.transform().position().y;
             return y < at.y + 0.1f && c.velocity().y <= 0;
         }},
        {"its collider shrunk", plainGround,
         [](Rigidbody& c, GameObject&) {
             // The centre comes down from 0.5 to 0.1, a drop of 0.4, which is why this row has its
             // own limit of 0.3 instead of using fell.
             c.gameObject().getComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
         },
         [](Rigidbody& c, Vec3 at) { return c.transform().position().y < at.y - 0.3f; }},
        {"the ground under it taken away", plainGround,
         [](Rigidbody&, GameObject& g) { g.setActive(false); }, fell},
        {"the ground under it moved down", plainGround,
         [](Rigidbody&, GameObject& g) {
             g.transform().setPosition({0, -3, 0});
         },
         fell},
        {"gravity turned round", plainGround,
         [](Rigidbody&, GameObject&) {
             Physics::setGravity({0, 9.81f, 0});
         },
         rose},
        {"the kinematic platform under it moved",
         [](Rigidbody& c) {
             // Its top is at y = 0 like the ground's, so the crate starts in contact, but with a
             // kinematic body instead of plain scenery.
             GameObject* p = box("Platform", {0, -0.5f, 0}, {20, 1, 20});
             p->addComponent<Rigidbody>()->isKinematic = true;
             (void)c;
             return p;
         },
         [](Rigidbody&, GameObject& p) {
             p.transform().setPosition({0, -3, 0});
         },
         fell},
    };
    for (const Case& k : cases) {
        World::get().unloadAll();
        // One row turns gravity round, so it is set anew for every row and their order does not
        // matter.
        Physics::setGravity({0, -9.81f, 0});
        Rigidbody* c = crate("Crate", {0, 0, 0});
        GameObject* g = k.build(*c);
        settle(c);
        Vec3 at = c->transform().position();
        k.act(*c, *g);
        bool woke = false, moved = false;
        // Both flags latch, since waking and moving may show in different steps and the crate may
        // be asleep again by the end. The loop stops once both are seen, or after 100 steps, which
        // is 2 s.
        for (int i = 0; i < 100 && !(woke && moved); ++i) {
            step();
            woke |= !c->isSleeping();
            moved |= k.moved(*c, at);
        }
        EXPECT_TRUE(woke) << k.what;
        EXPECT_TRUE(moved) << k.what;
    }
}

TEST_F(Sleeping, AJointOrAKinematicParentMovingWakesTheBody) {
    // A joint: a collider on a child object of the body (an arm) turns.
    {
        ground();
        Rigidbody* c = crate("Machine", {0, 0, 0});
        GameObject* arm = box("Arm", {0, 0.5f, 1.5f}, {0.4f, 0.4f, 2});
        arm->transform().setParent(&c->transform());
        settle(c);
        // Only the child's local rotation changes; the body's own transform is left alone.
        arm->transform().setLocalRotation(Quat::angleAxis(-60, Vec3::right()));
        step();
        EXPECT_FALSE(c->isSleeping()) << "the arm's move wakes its body";
    }
    // A dynamic body under a kinematic one: the parent carries it along.
    {
        World::get().unloadAll();
        GameObject* carrier = box("Carrier", {0, 5, 0}, {2, 0.2f, 2});
        carrier->addComponent<Rigidbody>()->isKinematic = true;
        GameObject* load = box("Load", {0, 5.3f, 0}, {0.4f, 0.4f, 0.4f});
        auto* rb = load->addComponent<Rigidbody>();
        // Without gravity the load comes to rest whether or not the carrier holds it up.
        rb->useGravity = false;
        load->transform().setParent(&carrier->transform());
        settle(rb);
        carrier->transform().setPosition({4, 5, 0});
        step();
        EXPECT_FALSE(rb->isSleeping()) << "moved with its parent, it wakes";
        EXPECT_NEAR(load->transform().position().x, 4, 0.05f);
    }
}

TEST_F(Sleeping, VolumesAppearingOrMovingAroundASleepingBodySeeIt) {
    ground();
    Rigidbody* c = crate("Stone", {0, 0, 0});
    Recorder* log = c->gameObject().addComponent<Recorder>();
    settle(c);
    GameObject* volume = triggerVolume("PickPoint", {0, 1, 0}, {3, 3, 3});
    // The first step inside gives both the enter and a stay, so three steps make one enter and
    // three stays.
    step(3);
    EXPECT_EQ(log->count("enter PickPoint"), 1) << "a volume shown around it";
    EXPECT_EQ(log->stays, 3);
    volume->transform().setPosition({10, 1, 0});
    step(2);
    EXPECT_EQ(log->count("exit PickPoint"), 1) << "the volume moved away";
    volume->transform().setPosition({0, 1, 0});
    step(2);
    EXPECT_EQ(log->count("enter PickPoint"), 2) << "and back";
    // Size and place change before the same step, and the pair must give one exit, not two. At x =
    // 3 the small volume starts at 2.75, clear of the crate's side at 0.5.
    volume->getComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    volume->transform().setPosition({3, 1, 0});
    step(2);
    EXPECT_EQ(log->count("exit PickPoint"), 2) << "resized and moved off";
}

TEST_F(Sleeping, AParkedMachineWakesWhenDriven) {
    ground(200);
    GameObject* v = createObject("Player");
    auto* vc = v->addComponent<VehicleController>();
    vc->preset = "dumpTruck";
    auto* chassis = v->addComponent<BoxCollider>();
    chassis->size = {2.6f, 1.4f, 6};
    chassis->center = {0, 2.3f, 0};
    vc->awake();
    // No Rigidbody is added by hand: the controller brings it, so it is fetched after awake().
    Rigidbody* rb = v->getComponent<Rigidbody>();
    settle(rb);
    float z = v->transform().position().z;
    vc->throttleInput = 1;
    step(100);
    EXPECT_GT(v->transform().position().z, z + 5) << "the throttle wakes it and it drives";
    vc->throttleInput = 0;
    vc->brakeInput = 1;
    step(100);
    // The brake is let go before settling, so steering is the one input set when the machine is
    // expected to wake again.
    vc->brakeInput = 0;
    settle(rb);
    vc->steerInput = 1;
    step(5);
    EXPECT_FALSE(rb->isSleeping()) << "the steering wakes it too";
}

}  // namespace
}  // namespace dig::test
