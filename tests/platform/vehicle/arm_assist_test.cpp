// The arm assist: the tip goes to a target within reach and stays on it, a target out of
// reach stops the joints at their limits, and the tip travels straight when the player moves
// it. On an arm laid out as the player's excavator's (pins, angles and limits).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/vehicle/arm_reach.h"
#include "platform/vehicle/excavator_arm.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class ArmAssist : public WorldTest {
  protected:
    ExcavatorArm* arm = nullptr;
    Transform* frame = nullptr;  // the swing, which the boom hangs in

    void SetUp() override {
        WorldTest::SetUp();
        writeContent("scenes/arm.json", R"({"objects": [
            {"name": "Machine", "position": [3, 0, -2], "rotation": [0, 30, 0],
             "components": [{"type": "ExcavatorArm", "swingJoint": "Machine/Swing", "boomJoint": "Machine/Swing/Boom",
               "stickJoint": "Machine/Swing/Boom/Stick", "toolJoint": "Machine/Swing/Boom/Stick/Bucket",
               "assistFromSettings": false}],
             "children": [{"name": "Swing", "position": [0, 0.95, 0], "children": [
               {"name": "Boom", "position": [0.05, 0.7, 1.25], "rotation": [-20, 0, 0], "children": [
                 {"name": "Stick", "position": [0, 1.1, 5.2], "rotation": [45, 0, 0], "children": [
                   {"name": "Bucket", "position": [0, -2.8, 0.1], "rotation": [20, 0, 0]}]}]}]}]}]})");
        writeContent("scenes/build.json", R"({"scenes": ["arm"]})");
        ASSERT_TRUE(World::get().loadNow("arm")) << (logLines().empty() ? "" : logLines().back());
        frames(1, 0.02f);
        arm = GameObject::find("Machine")->getComponent<ExcavatorArm>();
        frame = &GameObject::find("Machine")->transform().find("Swing")->gameObject().transform();
    }

    Vec3 tipInFrame() const { return frame->inverseTransformPoint(arm->tipPosition()); }
    bool withinLimits() const {
        return arm->boomAngle >= arm->boomMin && arm->boomAngle <= arm->boomMax &&
               arm->stickAngle >= arm->stickMin && arm->stickAngle <= arm->stickMax &&
               arm->toolAngle >= arm->toolMin && arm->toolAngle <= arm->toolMax;
    }
    bool atALimit() const {
        auto at = [](float v, float lo, float hi) {
            return std::fabs(v - lo) < 0.01f || std::fabs(v - hi) < 0.01f;
        };
        return at(arm->boomAngle, arm->boomMin, arm->boomMax) ||
               at(arm->stickAngle, arm->stickMin, arm->stickMax);
    }
    static float dist(Vec3 a, Vec3 b) { return distance(a, b); }
};

// Off by default: the boom input turns the boom, as without the assist.
TEST_F(ArmAssist, OffTheInputsTurnTheJoints) {
    EXPECT_FALSE(arm->assistMode);
    arm->boomInput = 1;
    frames(25, 0.02f);
    EXPECT_NEAR(arm->boomAngle, arm->boomSpeed * 0.5f, 0.05f);
}

// Each target is where the tip is in a pose within the limits (found with the assist off),
// so it is in reach; from the start pose the assist must bring the tip there.
TEST_F(ArmAssist, ReachesATargetWithinReachAndHoldsIt) {
    struct Case {
        const char* what;
        float boom, stick, tool;
    } cases[] = {
        {"raised, stick out", 40, 40, 0}, {"low, stick in", -15, -45, 30},
        {"level, stick out", 5, 35, -40}, {"high, tucked", 44, -48, 65},
        {"low and far", -18, 44, -55},    {"middle", 10, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arm->assistMode = false;
        arm->boomAngle = c.boom, arm->stickAngle = c.stick, arm->toolAngle = c.tool;
        frames(1, 0.02f);
        const Vec3 target = tipInFrame();
        arm->boomAngle = arm->stickAngle = arm->toolAngle = 0;
        frames(1, 0.02f);
        arm->assistMode = true;
        frames(1, 0.02f);
        arm->assistTarget = target;
        frames(400, 0.02f);  // 8 s: the slowest joint turns 144 degrees in that time
        EXPECT_TRUE(arm->assistReached);
        EXPECT_LT(dist(tipInFrame(), target), 0.05f);
        EXPECT_TRUE(withinLimits());
        frames(50, 0.02f);
        EXPECT_LT(dist(tipInFrame(), target), 0.05f) << "and stays there";
    }
}

TEST_F(ArmAssist, StopsAtTheJointLimitsWhenTheTargetIsOutOfReach) {
    arm->assistMode = true;
    frames(1, 0.02f);
    const Vec3 start = tipInFrame();
    for (Vec3 offset : {Vec3{0, 0, 12}, Vec3{0, 15, 0}, Vec3{0, -12, 1}, Vec3{0, 0, -9}}) {
        SCOPED_TRACE(offset.y * 100 + offset.z);
        arm->assistTarget = start + offset;
        frames(500, 0.02f);
        EXPECT_GT(dist(tipInFrame(), start + offset), 1.0f);
        EXPECT_TRUE(withinLimits());
        EXPECT_TRUE(atALimit()) << arm->boomAngle << " " << arm->stickAngle;
        EXPECT_LT(dist(arm->assistTarget, tipInFrame()), 0.05f)
            << "the target comes back to where the tip stopped";
        const float b = arm->boomAngle, s = arm->stickAngle;
        frames(50, 0.02f);
        EXPECT_NEAR(arm->boomAngle, b, 0.01f) << "and the joints stay stopped";
        EXPECT_NEAR(arm->stickAngle, s, 0.01f);
    }
}

// The stick input moves the tip out along a level line, the boom input straight up.
TEST_F(ArmAssist, InputsMoveTheTipStraight) {
    arm->assistMode = true;
    frames(1, 0.02f);
    struct Case {
        float out, up;
        Vec3 direction;
    } cases[] = {{1, 0, {0, 0, 1}}, {-1, 0, {0, 0, -1}}, {0, 1, {0, 1, 0}}, {0, -1, {0, -1, 0}}};
    for (const Case& c : cases) {
        const Vec3 from = tipInFrame();
        arm->stickInput = c.out;
        arm->boomInput = c.up;
        frames(25, 0.02f);  // half a second at 1.5 m/s
        arm->stickInput = arm->boomInput = 0;
        frames(50, 0.02f);  // the joints catch up
        const Vec3 moved = tipInFrame() - from;
        EXPECT_NEAR(moved.x, 0, 0.01f);
        EXPECT_NEAR(moved.y, c.direction.y * 0.75f, 0.05f) << c.out << " " << c.up;
        EXPECT_NEAR(moved.z, c.direction.z * 0.75f, 0.05f) << c.out << " " << c.up;
    }
}

// The solver alone: on a two-pin arm whose tip is the tool pin, the tip lands on the target.
TEST(ArmReachSolve, ThePoseFoundPutsTheTipOnTheTarget) {
    ArmReach r;
    r.p0 = {0, 0};
    r.v1 = {4, 0};
    r.v2 = {0, -3};
    r.v3 = {0, -1};
    const ArmReach::Limits lim{-90, 90, -170, 170, -180, 180};
    for (Vec2 target : {Vec2{4, -4}, Vec2{5, -2}, Vec2{2, 1}, Vec2{6, -1}}) {
        ArmReach::Result res = r.solve(target, 0, {}, lim);
        EXPECT_TRUE(res.reached) << target.x << " " << target.y;
        Vec2 tip = r.tip(res.angles);
        EXPECT_NEAR(tip.x, target.x, 1e-3f);
        EXPECT_NEAR(tip.y, target.y, 1e-3f);
        EXPECT_NEAR(res.angles.boom + res.angles.stick + res.angles.tool, 0, 1e-3f)
            << "the tool keeps its attitude";
    }
    ArmReach::Result far = r.solve({20, 0}, 0, {}, lim);
    EXPECT_FALSE(far.reached);
}

}  // namespace
}  // namespace dig::test
