// An excavator that the player triggers instead of driving: each press of its on-screen button
// plays the arm clip once, swings the upper body out, lets the piece it holds drop under
// physics, and 2 s later swings the body back. `timetopick` counts the presses still expected;
// nothing here ends the level (the level's own content does, docs/missions.md).
#pragma once

#include "platform/anim/animation_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

namespace dig {

class Camera;

class ExcavatorAnimationHandler : public Component {
  public:
    bool isGameFinished = false;       // kept for the scene
    bool iscollided = false;           // kept for the scene
    bool status = false;               // true while the body swings out
    AnimationClip excAnimation;        // the arm motion played at each press
    Ref<GameObject> Stone;             // optional: hidden at each press
    Ref<Camera> cam;                   // kept for the scene
    int timetopick = 0;                // presses still expected
    bool isAnimationFinished = false;  // busy from a press until the clip's length + 1 s
    Ref<GameObject> excavatorintree;   // optional: the held piece, dropped at the swing's end
    Ref<GameObject> sandindumper;      // kept for the scene
    Ref<GameObject> treeonroad;        // kept for the scene
    Ref<GameObject> excavatorbody;     // the upper body, turned about its own vertical axis
    float yamount = 0;                 // degrees turned per physics step
    bool ButtonActive = false;         // a press is pending or being served

    void start() override;
    void update() override;
    void fixedUpdate() override;

    void ExcavatorButton();
    Routine AnimationComplete(float t);
    Routine particledelay(float t);

    static void describe(TypeBuilder<ExcavatorAnimationHandler>& t);
};

}  // namespace dig
