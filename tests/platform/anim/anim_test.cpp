// Clip animations, animators, particles, tweens, camera shake, movies and the screen log,
// stepped by the world's frame loop.
#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/earthquake_filter.h"
#include "platform/anim/movie_player.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/screen_log.h"
#include "platform/anim/tween_scale.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_counter.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/gui.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

// "lift" raises Crane/Arm from y 0 to 2 over 2 s; "swing" turns the arm to 90 degrees of yaw
// and back (looping); "mark" calls Ping at 0.5 s.
const char* kLift = R"({"length": 2, "curves": [
  {"path": "Arm", "property": "localPosition", "keys": [[0, [0, 0, 0]], [2, [0, 2, 0]]]}]})";
// No length is written here; the loop test relies on the clip being 2 s long, the time of its last
// key. A quarter of the way through, at 0.5 s, the yaw reads 45 degrees.
const char* kSwing = R"({"wrapMode": "Loop", "curves": [
  {"path": "Arm", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]], [2, [0, 0, 0]]]}]})";
// Both keys hold y at 4, so every sample time reads 4. Lift never goes above 2, which makes it
// easy to tell which clip, or what blend of the two, set the arm.
const char* kDown = R"({"length": 1, "curves": [
  {"path": "Arm", "property": "localPosition", "keys": [[0, [0, 4, 0]], [1, [0, 4, 0]]]}]})";
// "away" moves the arm 10 m along z in 2 s and holds there.
const char* kAway = R"({"wrapMode": "ClampForever", "curves": [
  {"path": "Arm", "property": "localPosition", "keys": [[0, [0, 0, 0]], [2, [0, 0, 10]]]}]})";
// With no curves there is no last key to take a length from, so the length is written out. The
// argument is handed to Ping as its int.
const char* kMark =
    R"({"length": 1, "events": [{"time": 0.5, "operation": "Ping", "argument": 7}]})";

// Receives the event of the "mark" clip. The calls are summed rather than flagged, so an event
// fired twice would read 14 instead of 7.
class Pinged : public Component {
  public:
    int got = 0;
    void Ping(int v) { got += v; }
    // The name given here is what a clip's "operation" is matched against, so it has to stay the
    // same as the one in kMark.
    static void describe(TypeBuilder<Pinged>& t) { t.op("Ping", &Pinged::Ping); }
};

// Gives each test a Crane with a child called Arm and the five clips on disk. The curve path "Arm"
// is looked up below the object that carries the animation, so tests put the component on the
// crane and read the result from the arm.
class AnimTest : public test::WorldTest {
  protected:
    // The base set-up runs first because writing content and creating objects both need the world
    // it prepares. The files must exist before any test loads a clip by name.
    void SetUp() override {
        WorldTest::SetUp();
        writeContent("animations/lift.json", kLift);
        writeContent("animations/swing.json", kSwing);
        writeContent("animations/down.json", kDown);
        writeContent("animations/mark.json", kMark);
        writeContent("animations/away.json", kAway);
        crane = createObject("Crane");
        arm = createObject("Arm");
        arm->transform().setParent(&crane->transform(), false);
    }
    // 1/50 s frames: 50 per second of game time.
    void seconds(float s) { frames(static_cast<int>(s * 50 + 0.5f), 0.02f); }
    // Reads the local position, the same property the curves write, so where the crane stands does
    // not enter into the numbers.
    float armY() { return arm->transform().localPosition().y; }
    GameObject* crane = nullptr;
    GameObject* arm = nullptr;
};

// Lift rises 1 unit per second, so y equals the clip's own time: 0.5 after the first half second,
// still 0.5 after a second at speed 0, then 1.0 after another half second at speed 1.
TEST_F(AnimTest, ClipMovesTheChildAndSpeedZeroFreezesIt) {
    auto* anim = crane->addComponent<Animation>();
    anim->clip = AnimationClip::load("lift");
    anim->playAutomatically = false;
    // This frame gives the component its chance to start by itself; only after it does the check
    // that nothing plays prove that playAutomatically was obeyed.
    frames(1);
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_TRUE(anim->Play());
    seconds(0.5f);
    EXPECT_NEAR(armY(), 0.5f, 1e-3);
    // Speed is set through the state here and by clip name further down; both reach the same
    // state. Speed 0 stops the clip's time but does not end the play, so it later goes on from 0.5
    // s rather than from the start.
    anim->state("lift")->speed = 0;
    seconds(1.0f);
    EXPECT_NEAR(armY(), 0.5f, 1e-3) << "frozen";
    EXPECT_TRUE(anim->isPlaying()) << "a frozen clip still plays";
    anim->SetSpeed("lift", 1);
    seconds(0.5f);
    EXPECT_NEAR(armY(), 1.0f, 1e-3);
    seconds(1.5f);  // past the end: Once stops on the last pose
    EXPECT_NEAR(armY(), 2.0f, 1e-3);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->state("lift")->length(), 2.0f);
}

// Animation follows scaled game time, so a time scale of 0 holds it. The tolerance of 0.03 leaves
// room for what the clip gains in the first frame, before the scale is changed: at 1 unit per
// second that is up to 0.03 s.
TEST_F(AnimTest, PausedGameHoldsTheClip) {
    auto* anim = crane->addComponent<Animation>();
    anim->clip = AnimationClip::load("lift");
    frames(1);  // plays automatically on start
    ASSERT_TRUE(anim->isPlaying());
    Time::setTimeScale(0);
    seconds(1);
    EXPECT_NEAR(armY(), 0.0f, 0.03f);
    Time::setTimeScale(1);
    seconds(1);
    EXPECT_NEAR(armY(), 1.0f, 0.03f);
}

// Clips given only through the list are played by the name they were loaded under. The swing
// reaches 90 degrees after 1 s, so 0.5 s reads 45.
TEST_F(AnimTest, PlayByNameStopAndCrossFade) {
    auto* anim = crane->addComponent<Animation>();
    anim->playAutomatically = false;
    anim->clips = {AnimationClip::load("lift"), AnimationClip::load("swing"),
                   AnimationClip::load("down")};
    frames(1);
    EXPECT_TRUE(anim->PlayClip("swing"));
    // An unknown name returns false and leaves the running clip alone: the swing started just
    // above still reaches 45 degrees.
    EXPECT_FALSE(anim->PlayClip("nothing"));
    seconds(0.5f);
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 45.0f, 0.5f);
    seconds(2.0f);  // looping: 2.5 s into a 2 s clip samples at 0.5 s
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 45.0f, 0.5f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    seconds(0.5f);
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 45.0f, 0.5f) << "stopping keeps the pose";

    // Cross-fading from lift (y rises) to down (y held at 4): half way the two blend.
    anim->PlayClip("lift");
    seconds(0.5f);
    anim->CrossFade("down", 1.0f);
    seconds(0.5f);
    // lift at 1.0 s reads 1, down reads 4, weights 0.5 each.
    EXPECT_NEAR(armY(), 2.5f, 0.1f);
    // The fade is now 1.1 s old, past its 1 s length, so lift has no weight left and no longer
    // counts as playing. Down has reached its own end at 1 s as well, and its last pose keeps y at
    // 4.
    seconds(0.6f);
    EXPECT_NEAR(armY(), 4.0f, 1e-3);
    EXPECT_FALSE(anim->IsPlaying("lift"));
}

TEST_F(AnimTest, ClipEventsCallOperationsOnTheObject) {
    // Registering comes first, so that the operation named in the clip can be found on the
    // component when the event fires.
    Registry::registerComponent<Pinged>("Pinged");
    auto* p = crane->addComponent<Pinged>();
    auto* anim = crane->addComponent<Animation>();
    anim->clip = AnimationClip::load("mark");
    frames(1);
    // The event sits at 0.5 s. After 0.4 s it must not have fired, and another 0.2 s carries the
    // clip past it. The last 2 s run well beyond the 1 s length, where a clip that started over
    // would add 7 again.
    seconds(0.4f);
    EXPECT_EQ(p->got, 0);
    seconds(0.2f);
    EXPECT_EQ(p->got, 7);
    seconds(2);
    EXPECT_EQ(p->got, 7) << "once per play";
}

// Parsing works on text alone, so no world is needed. Each case pairs a faulty text with the part
// of the error that tells where the fault lies, written as a path into the JSON. Numbers such as
// 1e39 are valid JSON and fit a double, but are past the largest float, about 3.4e38.
TEST(AnimationClips, BadFilesAreRefusedWithWhere) {
    struct Case {
        std::string json;
        const char* where;
    } cases[] = {
        {R"({"curves": [{"path": "A", "property": "colour", "keys": []}]})", "/curves/0/property"},
        {R"({"curves": [{"path": "A", "keys": [[0, "x"]]}]})", "/curves/0/keys/0"},
        {R"({"wrapMode": "Sometimes"})", "/wrapMode"},
        {R"([1, 2])", "expected"},
        // Values of the wrong type, numbers past a float, and nesting past the limit (an event
        // argument 100,000 lists deep once exhausted the stack when it was written out).
        {R"({"curves": [{"path": 5, "keys": []}]})", "/curves/0"},
        {R"({"curves": [{"path": "A", "keys": [[1e39, [0, 0, 0]]]}]})", "/curves/0/keys/0"},
        {R"({"curves": [{"path": "A", "keys": [[0, [0, -1e300, 0]]]}]})", "/curves/0/keys/0"},
        {R"({"length": 1e39})", "/length"},
        {R"({"events": {"operation": "X"}})", "/events"},
        {R"({"events": [{"time": "soon", "operation": "X"}]})", "/events"},
        {R"({"events": [{"time": 0, "operation": "X", "argument": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}]}",
         "/events/0/argument/0/0/0/0"},
    };
    // A refused text gives an empty clip and fills err. The failure messages are cut short because
    // the nested case alone is over 200,000 characters long.
    for (const auto& c : cases) {
        std::string err;
        EXPECT_TRUE(AnimationClip::parse(c.json, "t", err).empty()) << c.json.substr(0, 80);
        EXPECT_NE(err.find(c.where), std::string::npos) << err.substr(0, 200);
    }
}

// Parameters and stateClips are paired by index, so "raised" selects "down", and the default clip
// plays while no parameter is true. With a fade length of 0 a switch takes over at once, without
// blended poses in the checks.
TEST_F(AnimTest, AnimatorBoolParameterChoosesTheLoop) {
    auto* a = crane->addComponent<Animator>();
    a->defaultClip = AnimationClip::load("swing");
    a->parameters = {"raised"};
    a->stateClips = {AnimationClip::load("down")};
    a->fadeLength = 0;
    // Switching off and on before the first frame must not lose the start: one frame later the
    // default clip is the current state.
    a->setEnabled(false);
    a->setEnabled(true);
    frames(1);
    EXPECT_EQ(a->currentState(), "swing");
    // The state changes inside SetBool itself, so it can be read back before a frame has run. The
    // pose follows only with the next frames.
    a->SetBool("raised", true);
    EXPECT_EQ(a->currentState(), "down");
    seconds(0.2f);
    EXPECT_NEAR(armY(), 4.0f, 1e-3);
    a->SetBool("raised", false);
    seconds(0.5f);
    // The exact yaw does not matter here; it only has to be clearly away from 0, to show that the
    // swing turns the arm again and to give the hold check below a pose worth keeping.
    float yaw = arm->transform().localEulerAngles().y;
    EXPECT_GT(yaw, 10.0f);
    a->setEnabled(false);
    EXPECT_FALSE(a->isPlaying());
    seconds(0.5f);
    EXPECT_NEAR(arm->transform().localEulerAngles().y, yaw, 1e-3) << "a disabled animator holds";
}

// The wrap mode decides what a state does at its end. Away covers 10 m in 2 s, so 1 s reads 5;
// after 5 s it still holds 10 and still counts as playing.
TEST_F(AnimTest, AnimatorStateThatHoldsItsEndStaysThereAndOthersLoop) {
    auto* a = crane->addComponent<Animator>();
    a->defaultClip = AnimationClip::load("swing");
    a->parameters = {"Run", "Lift"};
    a->stateClips = {AnimationClip::load("away"), AnimationClip::load("lift")};
    a->fadeLength = 0;
    frames(1);
    a->SetBool("Run", true);
    seconds(1);
    EXPECT_NEAR(arm->transform().localPosition().z, 5.0f, 0.05f);
    seconds(4);
    EXPECT_NEAR(arm->transform().localPosition().z, 10.0f, 1e-3) << "held at the end";
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->currentState(), "away");
    // A clip that stops at its end in a clip animation (Once) still loops as a state.
    a->SetBool("Run", false);
    a->SetBool("Lift", true);
    // 2.5 s into the 2 s lift is 0.5 s into its second round, where y reads 0.5. A clip that had
    // stopped at its end would read 2.
    seconds(2.5f);
    EXPECT_NEAR(armY(), 0.5f, 0.05f) << "the lift started over";
}

// 50 particles a second for 0.5 s make 25, and with a lifetime of 1 s none has died yet; the
// margin of 2 covers the extra first frame and rounding. Start speed 0 leaves gravity as the only
// thing that moves them.
TEST_F(AnimTest, ParticlesEmitLiveAndDieAndEmissionSwitches) {
    auto* ps = crane->addComponent<ParticleSystem>();
    ps->rateOverTime = 50;
    ps->startLifetime = 1;
    ps->gravityModifier = 1;
    ps->startSpeed = 0;
    frames(1);
    seconds(0.5f);
    EXPECT_NEAR(ps->particleCount(), 25, 2);
    ASSERT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particles().front().position.y, -0.5f) << "gravity pulls them down";
    ps->setEmission(false);
    // 1.1 s is longer than the lifetime of 1 s, so even a particle born just before the switch is
    // gone. The system still reports playing, because switching emission off is not the same as
    // stopping it.
    seconds(1.1f);
    EXPECT_EQ(ps->particleCount(), 0) << "without emission they live out and are gone";
    EXPECT_TRUE(ps->isPlaying());
    // Emission is back on before time is stopped, so a count of 0 can only come from the pause.
    ps->setEmission(true);
    Time::setTimeScale(0);
    seconds(1);
    EXPECT_EQ(ps->particleCount(), 0) << "a paused game emits nothing";
}

// Three levels are built: Crane, Arm below it and Spark below Arm. The group call reaches the
// object it is given and one level down, so Spark keeps the emission it had by default.
TEST_F(AnimTest, EffectGroupSwitchesItselfAndDirectChildrenOnly) {
    auto* root = crane->addComponent<ParticleSystem>();
    auto* child = arm->addComponent<ParticleSystem>();
    GameObject* grand = createObject("Spark");
    grand->transform().setParent(&arm->transform(), false);
    auto* grandPs = grand->addComponent<ParticleSystem>();
    ParticleSystem::setGroupEmission(*crane, false);
    EXPECT_FALSE(root->emission());
    EXPECT_FALSE(child->emission());
    EXPECT_TRUE(grandPs->emission());
    ParticleSystem::setGroupEmission(*crane, true);
    EXPECT_TRUE(root->emission() && child->emission());
}

TEST_F(AnimTest, TweenPulsesWhileEnabledAndRestoresTheScale) {
    // The scale is set before the tween first runs, because this is the value it multiplies and
    // later puts back. The tween's target is a factor, not a final scale: 2 times 1.5 gives the
    // 3.0 expected after one duration of 0.5 s.
    crane->transform().setLocalScale({2, 2, 2});
    auto* tw = crane->addComponent<TweenScale>();
    tw->to = {1.5f, 1.5f, 1.5f};
    tw->duration = 0.5f;
    frames(1);
    seconds(0.5f);
    EXPECT_NEAR(crane->transform().localScale().x, 3.0f, 0.05f);
    // Disabling restores the scale within the call, with no frame in between, and exactly, hence
    // the comparison without a tolerance.
    tw->setEnabled(false);
    EXPECT_EQ(crane->transform().localScale(), Vec3(2, 2, 2));
}

// Keeps the position its object has during update, which is what any script would read in that
// frame. The tests compare it with the position left over after the frame.
class PoseProbe : public Component {
  public:
    Vec3 seenInUpdate;
    void update() override { seenInUpdate = transform().position(); }
};

// The camera has to be back at its rest position before the updates run and be displaced after
// them. The probe checks the first half in every frame, and the position read between frames
// checks the second.
TEST_F(AnimTest, ShakeMovesThePictureOnlyNeverWhatScriptsSee) {
    GameObject* cam = createObject("MainCamera");
    cam->transform().setPosition({0, 5, -10});
    auto* probe = cam->addComponent<PoseProbe>();
    auto* quake = cam->addComponent<EarthquakeFilter>();
    frames(1);
    // The largest offset over 20 frames is kept, since in a single frame the shake may happen to
    // pass close to zero.
    float moved = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_EQ(probe->seenInUpdate, Vec3(0, 5, -10));
        moved = std::max(moved, distance(cam->transform().position(), Vec3(0, 5, -10)));
    }
    EXPECT_GT(moved, 0.01f) << "after the frame the camera is shaken for the picture";
    // Switching off puts the camera back at once, exactly at rest. The three frames after it show
    // that nothing displaces it again.
    quake->setEnabled(false);
    EXPECT_EQ(cam->transform().position(), Vec3(0, 5, -10));
    frames(3);
    EXPECT_EQ(cam->transform().position(), Vec3(0, 5, -10));
}

// The filter on a level's controller object shakes the camera that is drawn (its target),
// not the object it sits on; scripts on the drawn camera never see the shake either.
TEST_F(AnimTest, ShakeMovesTheTargetCameraWhenOneIsGiven) {
    GameObject* holder = createObject("MainCamera");
    holder->transform().setPosition({1, 2, 3});
    GameObject* drawn = createObject("PlayCamera");
    drawn->transform().setPosition({0, 5, -10});
    auto* probe = drawn->addComponent<PoseProbe>();
    auto* quake = holder->addComponent<EarthquakeFilter>();
    // The target is set before the first frame runs, so the holder is not shaken at all and can be
    // compared exactly in every round.
    quake->target = &drawn->transform();
    float moved = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_EQ(probe->seenInUpdate, Vec3(0, 5, -10));
        EXPECT_EQ(holder->transform().position(), Vec3(1, 2, 3));
        moved = std::max(moved, distance(drawn->transform().position(), Vec3(0, 5, -10)));
    }
    EXPECT_GT(moved, 0.01f);
    quake->setEnabled(false);
    EXPECT_EQ(drawn->transform().position(), Vec3(0, 5, -10));
    // A target that goes away mid-shake is not touched; the filter falls back to its own
    // object, which comes back to rest when it is switched off.
    quake->setEnabled(true);
    // This frame leaves the drawn camera displaced, so it is destroyed while the filter still has
    // an offset applied to it. The two frames that follow run the filter without its target.
    frames(1);
    destroy(drawn);
    frames(2);
    quake->setEnabled(false);
    EXPECT_EQ(holder->transform().position(), Vec3(1, 2, 3));
}

// A movie file nested past the limit or timed past a float is refused with one line: it
// would otherwise overflow the stack, or hold the game under a movie that never ends.
TEST_F(AnimTest, MoviesPastTheLimitsAreRefused) {
    // The movie is asked for as bad.mp4 but described by movies/bad.json, and the nested case
    // expects both names in the error line.
    struct Case {
        std::string json;
        const char* line;  // the start of the error line
    } cases[] = {
        {R"({"frames": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "movie \"bad.mp4\": movies/bad.json: /frames/0/0/0/0/0/0"},
        {R"({"seconds": 1e39, "frames": [{"picture": "gen:ring"}]})", "movie \"bad.mp4\": "},
        {R"({"frames": [{"picture": "gen:ring", "seconds": 1e300}]})", "movie \"bad.mp4\": "},
        {R"({"frames": [{"picture": "gen:ring", "spin": -1e39}]})", "movie \"bad.mp4\": "},
    };
    for (const Case& c : cases) {
        // Clearing the log in every round makes the count of one error line belong to this case
        // alone.
        Log::clear();
        writeContent("movies/bad.json", c.json);
        EXPECT_FALSE(
            MoviePlayer::playFullScreen("bad.mp4", Color{0, 0, 0, 1}, MovieControlMode::Full))
            << c.json.substr(0, 60);
        EXPECT_FALSE(MoviePlayer::isPlaying());
        auto errors = errorLines();
        ASSERT_EQ(errors.size(), 1u) << c.json.substr(0, 60);
        EXPECT_EQ(errors[0].rfind(c.line, 0), 0u) << errors[0].substr(0, 200);
    }
}

// The two pictures add up to 0.5 s while the movie is set to last 1 s. At 0.3 s the second
// picture, which covers 0.25 to 0.5 s, is showing; the movie still plays at 0.5 s and is over at
// 1.1 s.
TEST_F(AnimTest, MovieRunsItsLengthOrUntilATouchCancelsIt) {
    writeContent("movies/intro.json", R"({"seconds": 1, "caption": "Loading",
        "frames": [{"picture": "gen:ring", "seconds": 0.25, "spin": 360}, {"picture": "gen:circle", "seconds": 0.25}]})");
    ASSERT_TRUE(
        MoviePlayer::playFullScreen("intro.mp4", Color{0, 0, 0, 1}, MovieControlMode::Full));
    seconds(0.3f);
    EXPECT_TRUE(MoviePlayer::isPlaying());
    EXPECT_EQ(MoviePlayer::currentPicture(), "gen:circle");
    Input::feedPointerButton(0, true);  // not cancelled in Full mode
    seconds(0.2f);
    Input::feedPointerButton(0, false);
    EXPECT_TRUE(MoviePlayer::isPlaying());
    seconds(0.6f);
    EXPECT_FALSE(MoviePlayer::isPlaying());

    ASSERT_TRUE(MoviePlayer::playFullScreen("intro.mp4", Color{0, 0, 0, 1},
                                            MovieControlMode::CancelOnInput));
    // The movie first runs for a moment without input, so that the touch is what ends it and not
    // the start in the other control mode.
    seconds(0.1f);
    EXPECT_TRUE(MoviePlayer::isPlaying());
    Input::setTouchSupported(true);
    Input::feedTouch(3, TouchPhase::Began, {10, 10});
    frames(2);
    EXPECT_FALSE(MoviePlayer::isPlaying());
    EXPECT_FALSE(MoviePlayer::playFullScreen("missing.mp4"));
}

// A movie may have a caption and no pictures at all; it still covers the screen and takes the
// pointer.
TEST_F(AnimTest, WidgetsTakeNoPointerWhileAMovieShows) {
    writeContent("movies/intro.json", R"({"seconds": 1, "caption": "Loading"})");
    GameObject* canvas = createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* btn = createObject("Button");
    btn->transform().setParent(&canvas->transform(), false);  // fills the screen
    btn->addComponent<Button>();
    auto* counter = btn->addComponent<ClickCounter>();
    auto* bind = btn->addComponent<EventBinding>();
    bind->target = btn;
    bind->component = "ClickCounter";
    bind->operation = "Advance";
    frames(1);
    // Press and release are both fed before a single frame, which still has to count as one full
    // click. The button fills the screen, so the position lies on it.
    auto click = [&] {
        Input::feedPointerPosition({100, 100});
        Input::feedPointerButton(0, true);
        Input::feedPointerButton(0, false);
        frames(1);
    };
    // The first click proves that the binding works; without it, an unchanged count under the
    // movie would prove nothing.
    click();
    ASSERT_EQ(counter->count, 1);
    ASSERT_TRUE(
        MoviePlayer::playFullScreen("intro.mp4", Color{0, 0, 0, 1}, MovieControlMode::Full));
    click();
    EXPECT_EQ(counter->count, 1) << "covered by the movie";
    MoviePlayer::stop();
    ASSERT_TRUE(MoviePlayer::playFullScreen("intro.mp4", Color{0, 0, 0, 1},
                                            MovieControlMode::CancelOnInput));
    // The click has two possible receivers. The movie takes it and ends, and the button must not
    // get it too, though the movie is gone by the end of the frame. The next click counts again.
    click();
    EXPECT_FALSE(MoviePlayer::isPlaying());
    EXPECT_EQ(counter->count, 1) << "the click that ends the movie reaches nothing else";
    click();
    EXPECT_EQ(counter->count, 2);
}

// Three lines are written with room for two, so the oldest drops out and the rest stay in the
// order they came. Errors carry a prefix, plain debug lines do not.
TEST_F(AnimTest, ScreenLogShowsTheLatestLinesWhileEnabled) {
    auto* sl = crane->addComponent<ScreenLog>();
    sl->maxLines = 2;
    frames(1);
    ScreenLog::write("STartt");
    Log::debug("second");
    Log::error("third");
    auto lines = sl->visibleLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "second");
    EXPECT_EQ(lines[1], "error: third");
    frames(1);
    bool drawn = false;
    for (auto& it : GUI::drawList())
        drawn |= it.text == "error: third";
    EXPECT_TRUE(drawn);
    // The draw list belongs to the latest frame, so one more frame has to run before the text can
    // be gone from it.
    sl->setEnabled(false);
    frames(1);
    for (auto& it : GUI::drawList())
        EXPECT_NE(it.text, "error: third");
}

}  // namespace
}  // namespace dig
