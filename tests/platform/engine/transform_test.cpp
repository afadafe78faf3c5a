// Poses in the hierarchy: world and local, re-parenting, rotations, Euler angles.
#include <gtest/gtest.h>

#include "platform/engine/transform.h"
#include "probe.h"

namespace dig::test {
namespace {

// Checks poses against small hand-worked numbers: points and directions through a parent, moves
// between parents, turning about a point, looking at a target, and Euler angles to quaternions and
// back. Vectors are compared within 0.0001 unless a test asks for more room, and rotations by what
// they do to the axes. Angles are in degrees as pitch, yaw and roll about x, y and z, where
// forward is +z and a positive yaw turns it toward +x.
constexpr float kTol = 1e-4f;

// Checks the axes without stopping at the first failure, so a report shows each coordinate that is
// off. The text in what tells which case of a loop failed.
void expectNear(Vec3 got, Vec3 want, const std::string& what = "", float tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// Same rotation (a quaternion and its negation are one rotation).
void expectSameRotation(Quat a, Quat b, const std::string& what = "", float tol = kTol) {
    // A rotation is settled by where it takes the three axes, so this comparison does not depend
    // on the signs of the quaternion's components.
    for (Vec3 v : {Vec3::right(), Vec3::up(), Vec3::forward()})
        expectNear(a * v, b * v, what, tol);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldAndLocalThroughAParent) {
    Transform& parent = createObject("P")->transform();
    Transform& child = createObject("C")->transform();
    parent.setPosition({1, 2, 3});
    parent.setEulerAngles({0, 90, 0});  // yaw right: local x points to world -z
    parent.setLocalScale({2, 2, 2});
    // Passing false keeps the child's local values as they are instead of its world pose.
    child.setParent(&parent, false);
    child.setLocalPosition({1, 0, 0});
    // Scale, turn, then move: (1, 0, 0) doubles to (2, 0, 0), the yaw takes it to (0, 0, -2), and
    // adding (1, 2, 3) gives (1, 2, 1).
    expectNear(child.position(), {1, 2, 1});
    expectNear(child.forward(), {1, 0, 0});
    expectNear(child.lossyScale(), {2, 2, 2});
    child.setPosition({1, 4, 3});
    // The way back: the world offset (0, 2, 0) is unchanged by the yaw and halved by the scale.
    expectNear(child.localPosition(), {0, 1, 0});
    Vec3 p{0.5f, -2, 7};
    expectNear(parent.inverseTransformPoint(parent.transformPoint(p)), p);
    // A direction takes the parent's turn but not its scale, so its length stays 1 and not 2.
    expectNear(parent.transformDirection(Vec3::forward()), {1, 0, 0});
    // Moving the parent is seen by the child's pose watchers.
    unsigned long v = child.version();
    parent.translate({0, 1, 0}, Space::World);
    // The child itself was not written to, yet its world pose moved, so its version has to change
    // as well.
    EXPECT_NE(child.version(), v);
    expectNear(child.position(), {1, 5, 3});
}

// A watcher keeps the last version it saw; a move to another parent must never read the same.
TEST_F(TransformTest, ReparentingNeverRepeatsTheVersionAWatcherSaw) {
    Transform& busy = createObject("Busy")->transform();
    Transform& calm = createObject("Calm")->transform();
    Transform& child = createObject("Child")->transform();
    // A version that merely added up the changes of a transform and its parent would repeat here:
    // 1 of the child plus 3 of Busy, then 2 of the child plus 2 of Calm, is 4 both times.
    for (int i = 0; i < 3; ++i)
        busy.translate({0, 0, 1});
    for (int i = 0; i < 2; ++i)
        calm.translate({0, 0, 1});
    child.setParent(&busy, false);
    unsigned long seen = child.version();
    child.setParent(&calm, false);
    EXPECT_NE(child.version(), seen);
    seen = child.version();
    calm.translate({1, 0, 0});
    EXPECT_NE(child.version(), seen);
    seen = child.version();
    busy.translate({1, 0, 0});  // no longer above the child
    EXPECT_EQ(child.version(), seen);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAsked) {
    Transform& a = createObject("A")->transform();
    Transform& b = createObject("B")->transform();
    Transform& c = createObject("C")->transform();
    a.setPosition({5, 0, 0});
    a.setEulerAngles({0, 45, 0});
    a.setLocalScale({2, 1, 1});
    c.setPosition({1, 2, 3});
    c.setEulerAngles({10, 20, 30});
    Quat before = c.rotation();
    c.setParent(&a);
    expectNear(c.position(), {1, 2, 3});
    expectSameRotation(c.rotation(), before);
    // A stretches x by 2, so the child's local scale has to make up for it.
    expectNear(c.lossyScale(), {1, 1, 1});
    c.setParent(&b);
    expectNear(c.position(), {1, 2, 3});
    // A child belongs to one parent at a time, so the move to B also takes it off A's list.
    EXPECT_EQ(a.childCount(), 0);
    EXPECT_EQ(b.getChild(0), &c);
    // Keeping the local pose instead.
    Vec3 local = c.localPosition();
    c.setParent(&a, false);
    expectNear(c.localPosition(), local);
    expectNear(c.position(), a.transformPoint(local));
    // A loop is refused.
    a.setParent(&c);
    // C is already under A, so A would become its own ancestor. The call leaves both parents as
    // they were.
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &a);
    EXPECT_EQ(a.find("C"), &c);
    EXPECT_EQ(c.gameObject().path(), "A/C");
}

TEST_F(TransformTest, ReparentingUnderAHiddenParentHidesAndDisables) {
    GameObject* hidden = createObject("H");
    hidden->setActive(false);
    Probe* p = probe("A");
    // Changing the parent runs the same hooks as hiding or showing the object, inside setParent
    // itself: no frame runs before the journal is read.
    p->transform().setParent(&hidden->transform());
    EXPECT_FALSE(p->gameObject().activeInHierarchy());
    EXPECT_EQ(Journal::of("A").back(), "onDisable");
    p->transform().setParent(nullptr);
    EXPECT_TRUE(p->gameObject().activeInHierarchy());
    EXPECT_EQ(Journal::of("A").back(), "onEnable");
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    Transform& t = createObject("A")->transform();
    t.setPosition({3, 1, 0});
    t.rotateAround({1, 0, 0}, Vec3::up(), 90);
    // The offset from the pivot is (2, 1, 0). A yaw of 90 makes it (0, 1, -2), and adding the
    // pivot back gives (1, 1, -2).
    expectNear(t.position(), {1, 1, -2});
    expectNear(t.eulerAngles(), {0, 90, 0});
    t.rotateAround({1, 0, 0}, Vec3::up(), 270);
    expectNear(t.position(), {3, 1, 0});
    // 90 and 270 make a full turn, after which the quaternion may be the negated identity, so the
    // angle is checked and not the components.
    EXPECT_NEAR(angleBetween(t.rotation(), Quat{}), 0, 0.05f);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& t = createObject("A")->transform();
    Transform& target = createObject("T")->transform();
    t.setPosition({1, 1, 1});
    // A level diagonal, almost straight up, back and down, and exactly straight down. Looking
    // along the up axis leaves no side direction to derive, which is where a division by zero
    // would give NaN.
    for (Vec3 at : {Vec3{4, 1, 4}, Vec3{1, 5, 1.001f}, Vec3{-3, -2, 1}, Vec3{1, -9, 1}}) {
        target.setPosition(at);
        t.lookAt(target);
        expectNear(t.forward(), normalize(at - t.position()), toString(at));
        EXPECT_FALSE(std::isnan(t.rotation().w));
    }
    target.setPosition({4, 1, 4});
    t.lookAt(target);
    // The direction (3, 0, 3) is a yaw of 45. No tilt may remain from the straight-down look
    // before it.
    expectNear(t.eulerAngles(), {0, 45, 0});
    expectNear(t.up(), {0, 1, 0});
    t.lookAt(t.position());  // no direction: unchanged
    expectNear(t.eulerAngles(), {0, 45, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // Applied as z, then x, then y; read back in 0..360.
    struct Case {
        Vec3 in, out;
    };
    for (Case c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{30, 45, 60}, {30, 45, 60}},
                   Case{{-30, 200, 10}, {330, 200, 10}}, Case{{80, 10, 5}, {80, 10, 5}},
                   Case{{0, 359.5f, 0}, {0, 359.5f, 0}}, Case{{0, -90, 0}, {0, 270, 0}},
                   Case{{45, 0, 180}, {45, 0, 180}}, Case{{0, 720, 0}, {0, 0, 0}}}) {
        // Angles outside the range wrap when read back: -30 gives 330 and 720 gives 0.
        Quat q = Quat::euler(c.in);
        expectNear(q.eulerAngles(), c.out, toString(c.in));
        expectSameRotation(Quat::euler(q.eulerAngles()), q, toString(c.in));
    }
    // Straight up or down: the angles may differ but the rotation is the same.
    for (Vec3 e : {Vec3{90, 30, 20}, Vec3{-90, 10, 40}}) {
        // At a pitch of 90 or -90, yaw and roll turn about the same line, so many pairs describe
        // one rotation and the angles themselves cannot be compared.
        Quat q = Quat::euler(e);
        // asin near its ends keeps about three digits in floats
        expectSameRotation(Quat::euler(q.eulerAngles()), q, toString(e), 2e-3f);
    }
    // The order: roll first, then pitch, then yaw.
    expectNear(Quat::euler({0, 90, 90}) * Vec3::right(), Vec3::up());
    expectNear(Quat::euler({90, 0, 0}) * Vec3::forward(), {0, -1, 0});  // pitch down
    expectNear(Quat::euler({0, 90, 0}) * Vec3::forward(), Vec3::right());
}

TEST_F(TransformTest, LocalAndWorldEulerThroughTheHierarchy) {
    Transform& p = createObject("P")->transform();
    Transform& c = createObject("C")->transform();
    c.setParent(&p, false);
    p.setEulerAngles({0, 30, 0});
    c.setLocalEulerAngles({0, 60, 0});
    expectNear(c.eulerAngles(), {0, 90, 0});
    c.setEulerAngles({0, 10, 0});
    // The world yaw of 10 under a parent at 30 is -20 locally, read back as 340.
    expectNear(c.localEulerAngles(), {0, 340, 0});
    // Without a space argument the turn is local. It adds 20 to the world yaw of 10, as both turns
    // are about y.
    c.rotate({0, 20, 0});
    expectNear(c.eulerAngles(), {0, 30, 0});
    c.rotate(Vec3::up(), 15, Space::World);
    expectNear(c.eulerAngles(), {0, 45, 0});
}

}  // namespace
}  // namespace dig::test
