// The spinners: fans by the frame, wheels by the second until they stop, props that stop with
// the mover that carries them, and objects that circle a centre.
#include <gtest/gtest.h>

#include <cmath>

#include "level/FanRotate.h"
#include "level/ObjectRotation.h"
#include "level/Rotatearound.h"
#include "level/WheelRotate.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class Spinners : public WorldTest {};

// The angle turned about the local x axis from the identity, in degrees.
float pitchOf(const Transform& t) {
    Vec3 f = t.localRotation() * Vec3::forward();
    return std::atan2(-f.y, f.z) * kRad2Deg;
}

TEST_F(Spinners, AFanTurnsItsDegreesEveryFrameAtAnyFrameRate) {
    struct Case {
        Axis axis;
        Vec3 kept;  // the local direction that the turn leaves alone
        float dt;
    } cases[] = {{Axis::Y, Vec3::up(), 1.0f / 60},
                 {Axis::Y, Vec3::up(), 1.0f / 20},
                 {Axis::Z, Vec3::forward(), 1.0f / 60},
                 {Axis::X, Vec3::right(), 1.0f / 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        World::get().unloadAll();
        GameObject* o = createObject("Fan");
        auto* fan = o->addComponent<FanRotate>();
        fan->speed = 2;
        fan->RotateAxis = c.axis;
        frames(10, c.dt);
        EXPECT_NEAR(angleBetween(o->transform().localRotation(), Quat::identity()), 20, 0.05f);
        EXPECT_LT(distance(o->transform().localRotation() * c.kept, c.kept), 1e-4f);
    }
}

TEST_F(Spinners, AWheelSpinsForThirteenSecondsOfGameTime) {
    GameObject* o = createObject("Wheel");
    auto* wheel = o->addComponent<WheelRotate>();
    wheel->speed = 30;
    frames(60);  // 1 s: 30 degrees about x
    EXPECT_NEAR(pitchOf(o->transform()), 30, 0.05f);
    // A frozen game holds the wheel and its stop.
    Time::setTimeScale(0);
    frames(60 * 20);
    EXPECT_FALSE(wheel->Stop);
    EXPECT_NEAR(pitchOf(o->transform()), 30, 0.05f);
    Time::setTimeScale(1);
    frames(60 * 11);  // 12 s of game time
    EXPECT_FALSE(wheel->Stop);
    frames(61);
    EXPECT_TRUE(wheel->Stop);
    const Quat stopped = o->transform().localRotation();
    frames(30);
    EXPECT_LT(angleBetween(o->transform().localRotation(), stopped), 1e-3f);
}

// A stand-in for the waypoint mover when the game has none registered.
struct Mover : Component {
    bool isMove = true;
    static void describe(TypeBuilder<Mover>& t) { t.field("isMove", &Mover::isMove); }
};

TEST_F(Spinners, APropStopsForGoodWhenItsParentsMoverStopsUnlessItIsThePlayer) {
    if (!Registry::find("MoveTowards")) Registry::registerComponent<Mover>("MoveTowards");
    const TypeInfo* moverType = Registry::find("MoveTowards");
    ASSERT_NE(moverType, nullptr);
    struct Case {
        const char* tag;
        bool keepsSpinning;
    } cases[] = {{"Untagged", false}, {"Player", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        World::get().unloadAll();
        GameObject* car = createObject("Car");
        Component* mover = car->addComponent(*moverType);
        const FieldInfo* isMove = moverType->findField("isMove");
        ASSERT_NE(isMove, nullptr);
        // The game's mover drives a route: one far waypoint keeps it going for the test.
        if (const FieldInfo* route = moverType->findField("MovingPoints")) {
            GameObject* points = createObject("Route");
            createObject("Far")->transform().setParent(&points->transform());
            GameObject::find("Far")->transform().setPosition({0, 0, 1000});
            ASSERT_TRUE(route->set(*mover, Value(static_cast<Component*>(&points->transform()))));
        }
        ASSERT_TRUE(isMove->set(*mover, Value(true)));
        GameObject* wheel = createObject("Wheel");
        wheel->tag = c.tag;
        wheel->transform().setParent(&car->transform());
        auto* spin = wheel->addComponent<ObjectRotation>();
        spin->speed = 90;
        spin->x = true;
        frames(30);
        EXPECT_NEAR(pitchOf(wheel->transform()), 45, 0.1f);
        isMove->set(*mover, Value(false));
        frames(1);
        const Quat at = wheel->transform().localRotation();
        isMove->set(*mover, Value(true));  // moving again does not start a stopped prop
        frames(20);
        EXPECT_EQ(spin->canMove, c.keepsSpinning);
        EXPECT_EQ(angleBetween(wheel->transform().localRotation(), at) > 1, c.keepsSpinning);
    }
}

TEST_F(Spinners, AnUprightPropSpinsPurelyAboutItsUpOrForwardAxis) {
    struct Case {
        bool y, z;
        Vec3 axis;
    } cases[] = {{true, false, Vec3::up()}, {false, true, Vec3::forward()}};
    for (const Case& c : cases) {
        World::get().unloadAll();
        GameObject* o = createObject("Prop");
        o->tag = "Player";
        auto* spin = o->addComponent<ObjectRotation>();
        spin->speed = 60;
        spin->y = c.y;
        spin->z = c.z;
        frames(60);
        EXPECT_NEAR(angleBetween(o->transform().localRotation(), Quat::identity()), 60, 0.5f);
        EXPECT_LT(distance(o->transform().localRotation() * c.axis, c.axis), 1e-3f);
    }
}

TEST_F(Spinners, AnObjectCirclesItsCentreAtSevenDegreesASecond) {
    GameObject* centre = createObject("Car");
    centre->transform().setPosition({10, 0, 10});
    GameObject* o = createObject("Jib");
    o->transform().setPosition({20, 3, 10});
    o->addComponent<Rotatearound>()->Car = centre;
    frames(60 * 10);  // 70 degrees
    const Vec3 off = o->transform().position() - centre->transform().position();
    EXPECT_NEAR(std::hypot(off.x, off.z), 10, 1e-3f);
    EXPECT_NEAR(off.y, 3, 1e-4f);
    // Clockwise seen from above, as every turn about up is: from east (90) towards south.
    EXPECT_NEAR(std::atan2(off.x, off.z) * kRad2Deg, 90 + 70, 0.1f);
}

}  // namespace
}  // namespace dig::test
