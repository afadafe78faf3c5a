// A hinge to the world: the body keeps its centre under gravity and pushes, turns about the
// hinge's axis alone whatever spin it is given, counts its turns, and falls free again when
// the hinge is switched off.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class Hinge : public WorldTest {
  protected:
    struct Wheel {
        GameObject* obj;
        Rigidbody* rb;
        HingeJoint* hinge;
    };
    Wheel wheel(Vec3 axis) {
        GameObject* o = createObject("Wheel");
        o->transform().setPosition({0, 2, 0});
        o->addComponent<BoxCollider>()->size = {2, 2, 0.1f};
        Rigidbody* rb = o->addComponent<Rigidbody>();
        rb->angularDrag = 0;
        HingeJoint* h = o->addComponent<HingeJoint>();
        h->axis = axis;
        return {o, rb, h};
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i)
            World::get().frame(0.02f);
    }
};

TEST_F(Hinge, TurnsAboutItsAxisOnlyAndStaysWhereItIs) {
    const struct {
        const char* what;
        Vec3 axis;
        float spinTolerance;  // a slanted hinge loses a little of its spin to the projection
    } cases[] = {{"z", {0, 0, 1}, 0.01f},
                 {"x", {1, 0, 0}, 0.01f},
                 {"y", {0, 1, 0}, 0.01f},
                 {"slanted", {0, 1, 1}, 0.3f}};
    for (const auto& c : cases) {
        Wheel w = wheel(c.axis);
        World::get().frame(0.02f);
        // A flick about a mixed axis and a push: only the spin about the hinge stays.
        w.rb->setAngularVelocity({3, 3, 3});
        w.rb->addForce({50, 50, 50});
        seconds(0.5f);
        Vec3 p = w.obj->transform().position();
        EXPECT_NEAR(length(p - Vec3{0, 2, 0}), 0, 1e-3f) << c.what << ": it stays in place";
        const float len = length(c.axis);
        const Vec3 a{c.axis.x / len, c.axis.y / len, c.axis.z / len};
        const Vec3 spin = w.rb->angularVelocity();
        const float along = spin.x * a.x + spin.y * a.y + spin.z * a.z;
        const Vec3 off{spin.x - a.x * along, spin.y - a.y * along, spin.z - a.z * along};
        EXPECT_NEAR(length(off), 0, 1e-3f) << c.what << ": no turn about any other axis";
        EXPECT_NEAR(along, 3 * (a.x + a.y + a.z), c.spinTolerance) << c.what;
        EXPECT_NEAR(w.hinge->angularSpeed(), along, 1e-4f) << c.what;
        destroy(w.obj);
        World::get().frame(0.02f);
    }
}

TEST_F(Hinge, CountsWholeTurns) {
    Wheel w = wheel({0, 0, 1});
    World::get().frame(0.02f);
    w.rb->setAngularVelocity({0, 0, 2 * kPi});  // a turn a second
    seconds(3);
    EXPECT_NEAR(w.hinge->angle(), 3 * 360, 15);
    w.rb->setAngularVelocity({0, 0, -2 * kPi});
    seconds(1);
    EXPECT_NEAR(w.hinge->angle(), 2 * 360, 15);
}

TEST_F(Hinge, SwitchedOffTheBodyFallsFree) {
    Wheel w = wheel({0, 0, 1});
    seconds(1);
    EXPECT_NEAR(w.obj->transform().position().y, 2, 1e-3f);
    w.hinge->setEnabled(false);
    seconds(0.5f);
    EXPECT_LT(w.obj->transform().position().y, 1);
}

}  // namespace
}  // namespace dig::test
