// The crane's moving parts: the boom and turntable sliders, the hook on its cable, and the
// steps that move a crane site's job on.
#include <gtest/gtest.h>

#include <cmath>

#include "missions/crane/CraneCue.h"
#include "missions/crane/Example.h"
#include "missions/crane/HookSwing.h"
#include "missions/crane/SliderFront.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

constexpr float kStep = 0.02f;

// Euler angles are read here as 0 to 360, so a tilt of -40 arrives as 320 and is turned back: 320
// - 360 = -40. Exactly 180 stays 180.
float signedAngle(float a) {
    return a > 180 ? a - 360 : a;
}

class Parts : public WorldTest {
  protected:
    Slider* slider(float lo, float hi) {
        GameObject* o = createObject("Slider");
        auto* s = o->addComponent<Slider>();
        s->minValue = lo;
        s->maxValue = hi;
        return s;
    }
};

// One row per slider component: the axis it turns, how fast the slider creeps back, and what
// a slider that reaches exactly 0 becomes.
struct SliderCase {
    const char* name;
    bool boom;  // SliderFront (tilt about x) or Example (turn about y)
    // Slider units per frame, not per second: ten frames take ten times this off the value.
    float creep;
    float atZero;
};

// Runs the same tests on two separate component types. Each helper picks the type from the
// parameter, so a new slider component needs a branch in build, angle, dragStart and dragEnd.
class ArmSliders : public Parts, public ::testing::WithParamInterface<SliderCase> {
  protected:
    GameObject* part = nullptr;
    Slider* s = nullptr;
    // Points into the component on the part, so it is good only while that part exists.
    bool* reset = nullptr;
    void build() {
        s = slider(-40, 40);
        part = createObject("Part");
        if (GetParam().boom) {
            auto* c = part->addComponent<SliderFront>();
            c->myCraneScroll = s;
            reset = &c->reset;
        } else {
            auto* c = part->addComponent<Example>();
            c->myCraneScroll = s;
            reset = &c->reset;
        }
        // One frame lets the new component start before a test drags the slider.
        frames(1, kStep);
    }
    float angle() const {
        Vec3 e = part->transform().localEulerAngles();
        // The boom is read about x and the turntable about y, both in local space and signed so
        // they compare directly with slider values.
        return signedAngle(GetParam().boom ? e.x : e.y);
    }
    void dragStart() {
        if (GetParam().boom)
            part->getComponent<SliderFront>()->OnDragStart();
        else
            part->getComponent<Example>()->OnDragStart();
    }
    void dragEnd() {
        if (GetParam().boom)
            part->getComponent<SliderFront>()->OnDragEnd();
        else
            part->getComponent<Example>()->OnDragEnd();
    }
};

TEST_P(ArmSliders, ThePartFollowsTheDragAndKeepsItsPoseWhileTheSliderCreepsBack) {
    build();
    dragStart();
    // Setting the value takes the place of the pointer's movement; the part follows because a drag
    // was started first.
    s->setValue(25);
    frames(1, kStep);
    EXPECT_NEAR(angle(), 25, 1e-3f);
    dragEnd();
    EXPECT_TRUE(*reset);
    frames(10, kStep);
    EXPECT_NEAR(s->value(), 25 - 10 * GetParam().creep, 1e-3f);
    EXPECT_NEAR(angle(), 25, 1e-3f) << "the part stays where it was let go";
    // The next drag makes the part jump to where the slider has crept.
    dragStart();
    frames(1, kStep);
    EXPECT_NEAR(angle(), s->value(), 1e-3f);
    // Negative values creep up.
    s->setValue(-3);
    dragEnd();
    frames(5, kStep);
    EXPECT_NEAR(s->value(), -3 + 5 * GetParam().creep, 1e-4f);
}

TEST_P(ArmSliders, AtItsLimitsTheSliderStopsAndThePartNeverWrapsRound) {
    build();
    dragStart();
    // 400 is chosen with care: unclamped it would wrap to 400 - 360 = 40, the same angle as the
    // limit, so the slider's own value has to be checked as well.
    for (float v : {39.0f, 45.0f, 400.0f}) {
        s->setValue(v);
        frames(1, kStep);
    }
    EXPECT_FLOAT_EQ(s->value(), 40);
    EXPECT_NEAR(angle(), 40, 1e-3f);
    // Unclamped, -1000 would wrap to an angle of 80, far from the lower limit.
    s->setValue(-1000);
    frames(1, kStep);
    EXPECT_FLOAT_EQ(s->value(), -40);
    EXPECT_NEAR(angle(), -40, 1e-3f);
}

TEST_P(ArmSliders, ASliderAtExactlyZero) {
    build();
    s->setValue(0);
    dragEnd();
    frames(1, kStep);
    EXPECT_FLOAT_EQ(s->value(), GetParam().atZero);
    frames(1, kStep);
    // A turntable slider at zero is first set to its rest value and creeps down from there on the
    // next frame; the boom's slider stays at 0 in both frames.
    const float expect = GetParam().atZero > 0 ? GetParam().atZero - GetParam().creep : 0;
    EXPECT_NEAR(s->value(), expect, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Crane, ArmSliders,
                         ::testing::Values(SliderCase{"Boom", true, SliderFront::kCreep, 0},
                                           SliderCase{"Turntable", false, Example::kCreep,
                                                      Example::kRest}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Parts, TheHookSwingsBackWhenTheTipSpeedsUpAndSettles) {
    GameObject* tip = createObject("BoomTip");
    GameObject* hook = createObject("Hook");
    hook->transform().setParent(&tip->transform(), false);
    auto* swing = hook->addComponent<HookSwing>();
    swing->ropeLength = 6;
    // The tip stands still while the swing starts, so the hook has no motion to react to yet.
    frames(2, kStep);
    EXPECT_NEAR(hook->transform().up().y, 1, 1e-4f) << "at rest it hangs straight down";
    // The tip moves off along +x at 2 m/s² for a second: the hook lags behind (-x).
    float v = 0;
    for (int k = 0; k < 50; ++k) {
        // Each frame adds 0.04 m/s, so after 50 frames the tip moves at 2 m/s and has covered
        // about 1 m.
        v += 2 * kStep;
        // The tip has no body, so its motion shows only as a change of position from frame to
        // frame.
        tip->transform().setPosition(tip->transform().position() + Vec3{v * kStep, 0, 0});
        frames(1, kStep);
    }
    EXPECT_LT(swing->offset.x, -0.3f);
    // The hook's local down axis turned into world space is the cable's direction, (0, -1, 0) at
    // rest.
    Vec3 down = hook->transform().rotation() * Vec3{0, -1, 0};
    EXPECT_LT(down.x, -0.05f) << "the cable leans back";
    // Steady speed, then standing: the swing dies away.
    for (int k = 0; k < 1500; ++k) {
        tip->transform().setPosition(tip->transform().position() + Vec3{v * kStep, 0, 0});
        frames(1, kStep);
    }
    EXPECT_LT(std::fabs(swing->offset.x), 0.02f);
    // A jump (the crane set down at its parking place) does not swing it.
    tip->transform().setPosition(tip->transform().position() + Vec3{0, 0, 6});
    frames(3, kStep);
    EXPECT_LT(std::fabs(swing->offset.z), 0.01f);
}

TEST_F(Parts, ACueActsOnceWhenItsObjectIsHiddenOrShown) {
    GameObject* shownLater = hidden("Target");
    // Both cues share this object: the first hides it and the second brings it back.
    GameObject* goes = createObject("Controls");
    GameObject* placeObj = createObject("CraneParking1");
    auto* cue = placeObj->addComponent<CraneCue>();
    cue->show = {shownLater};
    cue->hide = {goes};
    GameObject* camObj = createObject("PlayCamera");
    auto* view = camObj->addComponent<VehicleCameraController>();
    // Starts fixed, so the later switch to following can be seen.
    view->mode = CameraMode::Fixed;

    GameObject* gap = hidden("Gap");
    auto* later = gap->addComponent<CraneCue>();
    later->whenShown = true;
    later->delay = 2;
    later->show = {goes};
    later->followCamera = view;
    frames(2, kStep);
    EXPECT_FALSE(shownLater->activeSelf()) << "nothing happens at load";
    EXPECT_TRUE(goes->activeSelf());

    // No frame runs before the checks, so a cue without a delay has to act inside this call.
    placeObj->setActive(false);
    EXPECT_TRUE(shownLater->activeSelf());
    EXPECT_FALSE(goes->activeSelf());
    // The result is undone by hand and the place hidden a second time; a cue that fired again
    // would show the target.
    shownLater->setActive(false);
    placeObj->setActive(true);
    placeObj->setActive(false);
    EXPECT_FALSE(shownLater->activeSelf()) << "once only";

    gap->setActive(true);
    // 99 frames are 1.98 s, just short of the two-second delay, and two more reach 2.02 s. The
    // camera waits for the same delay as the object.
    frames(99, kStep);
    EXPECT_FALSE(goes->activeSelf());
    EXPECT_EQ(view->mode, CameraMode::Fixed);
    frames(2, kStep);
    EXPECT_TRUE(goes->activeSelf());
    EXPECT_EQ(view->mode, CameraMode::SmoothFollow);
}

}  // namespace
}  // namespace dig::test
