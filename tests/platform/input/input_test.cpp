// Input as the game sees it inside frames: a probe component records what update() reads.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/subsystem.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

// Samples the static Input state from inside a running frame and checks it against a known script
// of raw events. Events are fed between frames, so those fed before a frames() call show up in its
// first frame; a probe's update() then appends one Seen record per frame, and the tests compare
// the records by frame index. Several checks read Input directly after the frames have run, when
// the per-frame wheel movement is already gone. The key name test at the end needs neither world
// nor probe.
struct Seen {
    bool keyDown, keyHeld, keyUp, mouseDown, mouseHeld, mouseUp;
    float horizontal, jump;
    int touches;
    TouchPhase phase;
};

class Probe : public Component {
  public:
    std::vector<Seen> frames;
    void update() override {
        // The values must stay in the order of Seen's members: six of them are plain bools, so a
        // swapped pair would still compile. With no touch the phase is recorded as Canceled, since
        // there is no touch 0 to ask.
        Seen s{Input::getKeyDown(KeyCode::Escape),
               Input::getKey(KeyCode::Escape),
               Input::getKeyUp(KeyCode::Escape),
               Input::getMouseButtonDown(0),
               Input::getMouseButton(0),
               Input::getMouseButtonUp(0),
               Input::getAxis("Horizontal"),
               Input::getAxis("Jump"),
               Input::touchCount(),
               Input::touchCount() ? Input::getTouch(0).phase : TouchPhase::Canceled};
        frames.push_back(s);
    }
};

class InputTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        probe = createObject("Probe")->addComponent<Probe>();
        frames(1);  // the probe starts
        // Drops the record of the starting frame, so index 0 is the first frame the test itself
        // runs and the asserted sizes count only those.
        probe->frames.clear();
    }
    Probe* probe = nullptr;
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    Input::feedKey(KeyCode::Escape, true);
    frames(3);
    Input::feedKey(KeyCode::Escape, false);
    frames(2);
    auto& f = probe->frames;
    // Stops the test here on a wrong count, because the loop below indexes the records without a
    // check.
    ASSERT_EQ(f.size(), 5u);
    // frame:            0     1      2      3      4
    bool down[] = {true, false, false, false, false};
    bool held[] = {true, true, true, false, false};
    // The release is fed after three frames, so frame 3 reports the up edge and is already no
    // longer held.
    bool up[] = {false, false, false, true, false};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f[i].keyDown, down[i]) << "frame " << i;
        EXPECT_EQ(f[i].keyHeld, held[i]) << "frame " << i;
        EXPECT_EQ(f[i].keyUp, up[i]) << "frame " << i;
    }
}

// Something drawn over the game (an ad) takes a back-key press before the scripts run.
class BackTaker : public Subsystem {
  public:
    int presses = 0;  // how many presses to take
    const char* subsystemName() const override { return "back-taker"; }
    void beforeUpdate() override {
        // The down edge lasts one frame, so a press held over several frames uses up one count:
        // presses goes from 2 to 1 in frame 0, to 0 in frame 4, and the press of frame 5 passes.
        if (presses > 0 && Input::getKeyDown(KeyCode::Escape)) {
            Input::consumeKey(KeyCode::Escape);
            --presses;
        }
    }
};

TEST_F(InputTest, AConsumedPressReachesNoScriptUntilItsReleaseAndTheNextPressDoes) {
    BackTaker taker;
    World::get().addSubsystem(&taker);
    taker.presses = 2;
    Input::feedKey(KeyCode::Escape, true);  // frame 0: held over three frames, taken
    frames(3);
    Input::feedKey(KeyCode::Escape, false);  // frame 3: its release
    frames(1);
    Input::feedKey(KeyCode::Escape, true);  // frame 4: a tap between two frames, taken
    Input::feedKey(KeyCode::Escape, false);
    frames(1);
    Input::feedKey(KeyCode::Escape, true);  // frame 5: the next press is the game's
    frames(1);
    Input::feedKey(KeyCode::Escape, false);  // frame 6
    frames(1);
    // The world was given the address of a local, so it is removed before the assertion below,
    // which can leave the function early.
    World::get().removeSubsystem(&taker);
    auto& f = probe->frames;
    ASSERT_EQ(f.size(), 7u);
    // frame:                0      1      2      3      4      5     6
    const bool down[] = {false, false, false, false, false, true, false};
    const bool held[] = {false, false, false, false, false, true, false};
    // Frame 3 shows no up edge although the key was released there: a consumed press hides its
    // release too. Only the press of frame 5 gets one.
    const bool up[] = {false, false, false, false, false, false, true};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(f[i].keyDown, down[i]) << "frame " << i;
        EXPECT_EQ(f[i].keyHeld, held[i]) << "frame " << i;
        EXPECT_EQ(f[i].keyUp, up[i]) << "frame " << i;
    }
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PointerEdgesLastExactlyOneFrameEvenWhenBothComeTogether) {
    Input::feedPointerPosition({10, 20});
    Input::feedPointerButton(0, true);
    frames(2);
    Input::feedPointerButton(0, false);
    frames(1);
    // A quick tap: down and up between the same two frames.
    Input::feedPointerButton(0, true);
    Input::feedPointerButton(0, false);
    frames(2);
    auto& f = probe->frames;
    ASSERT_EQ(f.size(), 5u);
    EXPECT_TRUE(f[0].mouseDown && f[0].mouseHeld && !f[0].mouseUp);
    EXPECT_TRUE(!f[1].mouseDown && f[1].mouseHeld && !f[1].mouseUp);
    EXPECT_TRUE(!f[2].mouseDown && !f[2].mouseHeld && f[2].mouseUp);
    // Both edges land in the same frame; whether the button also counts as held then is left open.
    EXPECT_TRUE(f[3].mouseDown && f[3].mouseUp);
    EXPECT_TRUE(!f[4].mouseDown && !f[4].mouseHeld && !f[4].mouseUp);
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    Input::setTouchSupported(true);
    Input::feedTouch(7, TouchPhase::Began, {100, 100});
    frames(2);
    Input::feedTouch(7, TouchPhase::Moved, {120, 100});
    frames(1);
    Input::feedTouch(7, TouchPhase::Ended, {120, 100});
    frames(2);
    // Begun and ended between two frames: seen beginning, then ending.
    Input::feedTouch(8, TouchPhase::Began, {5, 5});
    Input::feedTouch(8, TouchPhase::Ended, {5, 5});
    frames(3);
    auto& f = probe->frames;
    ASSERT_EQ(f.size(), 8u);
    TouchPhase want[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                         TouchPhase::Ended};
    // A finger with no new event turns Stationary in frame 1, and an Ended touch still counts as
    // one touch in frame 3 before it is gone in frame 4.
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(f[i].touches, 1) << "frame " << i;
        EXPECT_EQ(f[i].phase, want[i]) << "frame " << i;
    }
    EXPECT_EQ(f[4].touches, 0);
    // The probe records Canceled when there is no touch, so these two phases also prove that the
    // touch was there.
    EXPECT_EQ(f[5].phase, TouchPhase::Began);
    EXPECT_EQ(f[6].phase, TouchPhase::Ended);
    EXPECT_EQ(f[7].touches, 0);
    // The primary finger drives the pointer too.
    EXPECT_TRUE(f[0].mouseDown);
    EXPECT_TRUE(f[3].mouseUp);
    EXPECT_TRUE(f[5].mouseDown);
    // Unlike the quick mouse tap, a quick touch is spread over two frames, and its pointer edges
    // follow: down in frame 5, up in frame 6.
    EXPECT_TRUE(f[6].mouseUp);
}

TEST_F(InputTest, AxesEaseTowardsHeldKeysAndBack) {
    Input::feedKey(KeyCode::RightArrow, true);
    Input::feedKey(KeyCode::Space, true);
    frames(10);  // 1/6 s at sensitivity 3: 0.5
    EXPECT_NEAR(probe->frames.back().horizontal, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(probe->frames.back().jump, 1.0f) << "Jump is at once";
    // Thirty frames at 3 per second would make 1.5, so this also checks that the axis stops at 1.
    frames(20);
    EXPECT_FLOAT_EQ(probe->frames.back().horizontal, 1.0f);
    // Flipping to the other side snaps through 0 first.
    Input::feedKey(KeyCode::RightArrow, false);
    Input::feedKey(KeyCode::A, true);
    frames(1);
    // One frame moves the axis by 3 / 60 = 0.05. Starting from 0 that gives -0.05; without the
    // snap it would still be near 0.95.
    EXPECT_NEAR(probe->frames.back().horizontal, -0.05f, 1e-4);
    Input::feedKey(KeyCode::A, false);
    frames(30);  // gravity 3 back to rest
    EXPECT_FLOAT_EQ(probe->frames.back().horizontal, 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), 0.0f);
    Input::feedKey(KeyCode::S, true);
    // The raw axis follows the key at once, with no frame run in between.
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), -1.0f);
}

TEST_F(InputTest, MouseAxesFollowThePointerAndTheWheelForOneFrame) {
    Input::feedPointerPosition({100, 100});
    frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f) << "no jump when the pointer first shows";
    Input::feedPointerPosition({130, 90});
    Input::feedScroll({0, 2});
    frames(1);
    // Read after the frame: the movement is the frame's, the wheel edge is gone.
    EXPECT_FLOAT_EQ(Input::mouseDelta().x, 30.0f);
    // Pointer movement is scaled by 0.1: 30 across gives 3, and 90 - 100 = -10 gives -1.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0.0f);
    Input::feedScroll({0, 2});
    // Opens a frame by hand, because the wheel can only be read before the frame ends; 2 steps
    // scaled by 0.1 give 0.2. The endFrame() below closes it again.
    Input::beginFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f) << "still pointer: no movement";
    Input::endFrame();
}

TEST(KeyNames, NamesAndAliasesRoundTrip) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"Escape", KeyCode::Escape},
                 {"Return", KeyCode::Return},
                 {"Enter", KeyCode::Return},
                 {"S", KeyCode::S},
                 {"s", KeyCode::S},
                 {"Left", KeyCode::LeftArrow},
                 {"UpArrow", KeyCode::UpArrow},
                 {"LeftControl", KeyCode::LeftControl},
                 {"RightCtrl", KeyCode::RightControl},
                 {"F3", KeyCode::F3},
                 {"Space", KeyCode::Space},
                 {"7", KeyCode::Alpha7},
                 {"Nope", KeyCode::None}};
    // Covers aliases, a lower-case letter, a digit, and an unknown name, which gives None.
    for (auto c : cases)
        EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
    // Walks the codes from 1 up to Count, so a key added to the enum fails here until its name can
    // be read back.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        EXPECT_EQ(keyFromName(keyName(static_cast<KeyCode>(i))), static_cast<KeyCode>(i));
}

}  // namespace
}  // namespace dig
