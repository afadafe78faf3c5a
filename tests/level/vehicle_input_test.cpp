// How the vehicle input turns held buttons and the vehicle's speed into throttle and brake, one
// physics step at a time, on a real vehicle controller whose speed is set directly.
#include <gtest/gtest.h>

#include "level/VehicleStandardInput.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Checks the throttle and brake that VehicleStandardInput writes to the VehicleController on its
// own object, for a table of held buttons and forward speeds. Normal physics stepping is frozen,
// so a test sets the buttons and keys, runs one frame, fixes the speed on the Rigidbody and then
// calls fixedUpdate itself. A second test puts an input without a controller beside the fixture's
// working one.
class VehicleInput : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        Time::setTimeScale(0);  // no physics steps: the test runs the input's step itself
        GameObject* v = createObject("Player");
        body = v->addComponent<Rigidbody>();
        controller = v->addComponent<VehicleController>();
        input = v->addComponent<VehicleStandardInput>();
        frames(1);
    }
    void setSpeed(float forwards) {
        // The velocity lies along the vehicle's own forward axis, so a negative value means
        // rolling backwards.
        body->setVelocity(controller->transform().forward() * forwards);
    }

    Rigidbody* body = nullptr;
    VehicleController* controller = nullptr;
    VehicleStandardInput* input = nullptr;
};

TEST_F(VehicleInput, ThrottleAndBrakeFollowTheButtonsAndTheSpeed) {
    struct Case {
        const char* what;
        bool continuous;
        float speed;
        bool forward, backward, control;
        // The reverse demand already present when the step begins; with 1 here, holding forward at
        // speed -2 still gives throttle -1.
        float reverseBefore;
        float throttle, brake;
    };
    // The rows sit on both sides of the 0.1 limit: holding backward gives throttle -1 at 0.1 but
    // brake 1 at 0.11, and holding forward mirrors this at -0.1 and -0.11.
    const Case cases[] = {
        {"forward from rest", true, 0, true, false, false, 0, 1, 0},
        {"backward at exactly 0.1 drives backwards", true, 0.1f, false, true, false, 0, -1, 0},
        {"backward above 0.1 brakes", true, 0.11f, false, true, false, 0, 0, 1},
        {"forward at exactly -0.1 drives", true, -0.1f, true, false, false, 0, 1, 0},
        {"forward below -0.1 brakes first", true, -0.11f, true, false, false, 0, 0, 1},
        {"both held at speed: full throttle and brake", true, 2, true, true, false, 1, 1, 1},
        {"forward over a kept reverse demand while reversing", true, -2, true, false, false, 1, -1,
         0},
        {"nothing held", true, 2, false, false, false, 0, 0, 0},
        {"without continuous: backward brakes", false, 0, false, true, false, 0, 0, 1},
        {"without continuous: Control turns it into reverse", false, 0, false, true, true, 0, -1,
         0},
        {"without continuous: forward at speed", false, 3, true, false, false, 0, 1, 0},
    };
    Input::setTouchSupported(true);
    for (const Case& c : cases) {
        input->continuousForwardAndReverse = c.continuous;
        // One component serves the whole table, so both demands are set afresh or a row would
        // inherit them from the row before.
        input->reverseInput = c.reverseBefore;
        input->forwardInput = 0;
        input->CarForward(c.forward);
        input->CarBackward(c.backward);
        Input::feedKey(KeyCode::LeftControl, c.control);
        frames(1);
        // The speed is set after the frame, right before the step, so that the step reads the
        // row's exact value; the rows at the limit depend on it.
        setSpeed(c.speed);
        ASSERT_NEAR(controller->speed(), c.speed, 1e-5f) << c.what;
        input->fixedUpdate();
        EXPECT_FLOAT_EQ(controller->throttleInput, c.throttle) << c.what;
        EXPECT_FLOAT_EQ(controller->brakeInput, c.brake) << c.what;
    }
}

TEST_F(VehicleInput, WithoutAControllerNothingIsDriven) {
    GameObject* loose = createObject("Loose");
    auto* alone = loose->addComponent<VehicleStandardInput>();
    frames(1);
    ASSERT_FALSE(alone->target);
    Input::setTouchSupported(true);
    // Buttons are held so that the zeros below come from the missing vehicle and not from a lack
    // of input.
    alone->CarForward(true);
    alone->CarRight(true);
    alone->fixedUpdate();
    EXPECT_EQ(alone->forwardInput, 0) << "the step does nothing without a vehicle";
    EXPECT_EQ(alone->steerInput, 0);
    // One key press reaches both inputs in the same frame: the loose one and the one on the
    // fixture's vehicle.
    Input::feedKey(KeyCode::Return, true);
    frames(1);
    EXPECT_FALSE(alone->m_doReset) << "the reset key is ignored without a vehicle";
    EXPECT_TRUE(input->m_doReset) << "the vehicle's own input takes it";
    // With time frozen the request waits until this call, which is why it could still be seen as
    // set above.
    input->fixedUpdate();
    EXPECT_FALSE(input->m_doReset) << "the reset is done in the next physics step";
}

}  // namespace
}  // namespace dig::test
