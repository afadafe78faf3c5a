// The arm control panel: hold buttons drive the excavator's joints, the tool switch and the
// drop button reach the excavator through its mission script.
#include <gtest/gtest.h>

#include "level/VehicleStandardInput.h"
#include "missions/excavator/ExcavatorControls.h"
#include "missions/excavator/GamePlay.h"
#include "missions/stones/StonePicker.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/vehicle/excavator_arm.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// The fixture builds an excavator with its mission script, its arm and a bucket holding one hidden
// stone, and puts the control panel on a separate object. The panel is given no reference to any
// of them, so it has to find them itself in the one frame that ends SetUp. After that the tests
// call the panel's button methods directly and read the result from the arm's inputs, the static
// tool switches or the stone picker. Most of these results are expected at once, without a frame
// in between; frames are needed for joints to move and keys to be read.
class ArmPanel : public WorldTest {
  protected:
    ExcavatorArm* arm = nullptr;
    ExcavatorControls* panel = nullptr;
    GameObject* panelObject = nullptr;
    StonePicker* picker = nullptr;
    GameObject* copy = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        GameObject* ex = machine("Excavator", {0, 0, 0});
        GamePlay* play = ex->addComponent<GamePlay>();
        play->pickUpImg = progressBar();
        ex->addComponent<VehicleStandardInput>();
        GameObject* boom = createObject("Boom");
        boom->transform().setParent(&ex->transform(), false);
        arm = ex->addComponent<ExcavatorArm>();
        arm->boomJoint = &boom->transform();
        // Keeps the arm's own keys out, so its inputs come from the panel alone.
        arm->keyboardControl = false;
        GameObject* bucket = createObject("Bucket");
        bucket->transform().setParent(&boom->transform(), false);
        picker = bucket->addComponent<StonePicker>();
        copy = createObject("Held1");
        copy->transform().setParent(&bucket->transform(), false);
        // A hidden copy stands for an empty bucket. A test shows it to pretend that a stone was
        // picked up.
        copy->setActive(false);
        picker->DummyStones.push_back(copy);
        panelObject = createObject("ArmPanel");
        panel = panelObject->addComponent<ExcavatorControls>();
        frames(1, 0.02f);
    }
};

// The steps build on each other and nothing is reset between them, so each expected pair is the
// sum of all buttons held so far. Right gives 1, adding left gives 1 - 1 = 0, and letting go of
// right leaves -1. Changing the order of the rows changes the expected values.
TEST_F(ArmPanel, HoldButtonsDriveTheirJointAndPairsCancelOut) {
    struct Step {
        void (ExcavatorControls::*button)(bool);
        bool held;
        float swing, boom;
    };
    const Step steps[] = {
        {&ExcavatorControls::SwingRight, true, 1, 0},
        {&ExcavatorControls::SwingLeft, true, 0, 0},     // both held: no turn
        {&ExcavatorControls::SwingRight, false, -1, 0},  // left still held
        {&ExcavatorControls::BoomUp, true, -1, 1},
        {&ExcavatorControls::SwingLeft, false, 0, 1},
        {&ExcavatorControls::BoomUp, false, 0, 0},
        {&ExcavatorControls::BoomDown, true, 0, -1},
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        (panel->*steps[k].button)(steps[k].held);
        EXPECT_EQ(arm->swingInput, steps[k].swing) << "step " << k;
        EXPECT_EQ(arm->boomInput, steps[k].boom) << "step " << k;
    }
    // BoomDown from the last step is still held, so 0.6 s of frames must lower the angle.
    float before = arm->boomAngle;
    frames(30, 0.02f);
    EXPECT_LT(arm->boomAngle, before) << "the held button lowers the boom";
}

TEST_F(ArmPanel, HidingThePanelLetsGoOfEveryJoint) {
    panel->StickOut(true);
    panel->ToolCurl(true);
    EXPECT_EQ(arm->stickInput, 1);
    // Deactivating must clear the inputs immediately, as no frame runs before they are read.
    // Without that a joint would keep moving, since no button release arrives from a hidden panel.
    panelObject->setActive(false);  // a pause or a result dialog
    EXPECT_EQ(arm->stickInput, 0);
    EXPECT_EQ(arm->toolInput, 0);
    float stick = arm->stickAngle;
    frames(20, 0.02f);
    // Exact equality is meant: with an input of 0 the angle may not change at all.
    EXPECT_EQ(arm->stickAngle, stick);
}

TEST_F(ArmPanel, ToolSwitchAndDropReachTheExcavator) {
    panel->ToolSwitch();
    EXPECT_TRUE(VehicleStandardInput::Drilling);
    // The flag chooses which switch the same button throws: Drilling while it is false, Cutter
    // while it is true.
    panel->cutterTool = true;
    panel->ToolSwitch();
    EXPECT_TRUE(VehicleStandardInput::Cutter);
    EXPECT_TRUE(VehicleStandardInput::Drilling) << "each switch is its own";
    copy->setActive(true);  // a stone is held
    // Set to false first, so that finding it true afterwards can only be the work of Drop().
    StonePicker::Empty = false;
    panel->Drop();
    EXPECT_TRUE(StonePicker::Empty);
    EXPECT_EQ(StonePicker::i, 1);
    EXPECT_EQ(copy->transform().parent(), nullptr) << "the stone left the bucket";
}

TEST_F(ArmPanel, TheVKeyThrowsTheToolSwitchOncePerPress) {
    Input::feedKey(KeyCode::V, true);
    frames(5);  // held down: one toggle
    EXPECT_TRUE(VehicleStandardInput::Drilling);
    Input::feedKey(KeyCode::V, false);
    // The release needs a frame of its own. Fed together with the next press, it would never be
    // seen and the second press would look like one long hold.
    frames(1);
    Input::feedKey(KeyCode::V, true);
    frames(1);
    // The second press turns the switch back off.
    EXPECT_FALSE(VehicleStandardInput::Drilling);
    Input::feedKey(KeyCode::V, false);
    // The switch is off at this point, so a press that still got through would turn it on and show
    // in the last check.
    panel->keyboardControl = false;
    frames(1);
    Input::feedKey(KeyCode::V, true);
    frames(1);
    EXPECT_FALSE(VehicleStandardInput::Drilling) << "keys off: the panel's buttons only";
    // The key is fed through a static call and would otherwise stay down when the test ends.
    Input::feedKey(KeyCode::V, false);
}

}  // namespace
}  // namespace dig::test
