/*
 * Turns one button press into a sequence spread over frames and physics steps. The press only sets
 * a flag; update() serves it by flipping `status`, starting the clip and launching a routine that
 * later ends the busy time. fixedUpdate() follows `status`, turning the body by `yamount`, and
 * near the top of the swing starts particledelay(), which releases the held piece and after a wait
 * sets `status` back to false. `status` is the link between the frame side, the physics side and
 * that routine.
 */
#include "missions/excavator/ExcavatorAnimationHandler.h"

#include <string>

#include "platform/anim/animation.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

namespace dig {

// `timetopick` and `ButtonActive` are not reset, so a ButtonActive already true in the scene
// counts as a press in the first update().
void ExcavatorAnimationHandler::start() {
    status = false;
    isAnimationFinished = false;
    yamount = 0;
}

void ExcavatorAnimationHandler::ExcavatorButton() {
    ButtonActive = true;
}

// A pending press is served in the next frame, unless the last one is still busy (then it is
// lost when the busy time ends).
void ExcavatorAnimationHandler::update() {
    if (!ButtonActive || isAnimationFinished) return;
    isAnimationFinished = true;
    timetopick -= 1;
    // A flip, not a set: a press served while `status` is still true starts the way back instead
    // of another swing out.
    status = !status;
    if (Stone) Stone->setActive(false);
    float length = 0;
    if (auto* anim = gameObject().getComponent<Animation>()) {
        anim->Stop();
        if (excAnimation) {
            anim->AddClip(excAnimation);
            anim->clip = excAnimation;
            anim->PlayClip(excAnimation.name());
            if (AnimationState* s = anim->state(excAnimation.name())) length = s->length();
        }
    }
    // With no clip to play, length stays 0 and the busy time is 1 s; a 3 s clip gives 4 s.
    startRoutine(AnimationComplete(length + 1));
}

Routine ExcavatorAnimationHandler::AnimationComplete(float t) {
    co_await waitSeconds(t);
    isAnimationFinished = false;
    ButtonActive = !ButtonActive;
}

// The swing: out while `status` is true (each step a little faster, up to 0.7 degrees a
// step), back while it is false (slowing down to rest).
void ExcavatorAnimationHandler::fixedUpdate() {
    if (gameObject().tag != "excavator") return;
    if (status) {
        Log::debug(std::to_string(yamount));
        // Steps of 0.005 from 0 pass 0.7 after about 140 physics steps, some 50 degrees in all.
        // The body then stands still until particledelay() clears `status`.
        if (static_cast<double>(yamount) <= 0.7) {
            if (excavatorintree) excavatorintree->setActive(true);
            yamount += 0.005f;
            if (static_cast<double>(yamount) > 0.69) startRoutine(particledelay(2));
            if (excavatorbody) excavatorbody->transform().rotate(Vec3{0, yamount, 0});
        }
    }
    if (!status) {
        Log::debug(std::to_string(yamount));
        // The way back ends once yamount has dropped just below 0, which is also its resting
        // value.
        if (yamount < 0) return;
        Log::debug("startminus");
        yamount -= 0.005f;
        if (excavatorbody) excavatorbody->transform().rotate(Vec3{0, -yamount, 0});
    }
}

Routine ExcavatorAnimationHandler::particledelay(float t) {
    auto* anim = gameObject().getComponent<Animation>();
    if (anim && excAnimation) anim->SetSpeed(excAnimation.name(), 0);
    if (excavatorintree) {
        // The check keeps a repeated run from adding a second body.
        if (!excavatorintree->getComponent<Rigidbody>()) excavatorintree->addComponent<Rigidbody>();
        excavatorintree->transform().setParent(nullptr, true);
    }
    co_await waitSeconds(t);
    // From here fixedUpdate() takes the swing back branch.
    status = false;
    if (anim && excAnimation) anim->SetSpeed(excAnimation.name(), 1);
}

void ExcavatorAnimationHandler::describe(TypeBuilder<ExcavatorAnimationHandler>& t) {
    t.field("isGameFinished", &ExcavatorAnimationHandler::isGameFinished);
    t.field("iscollided", &ExcavatorAnimationHandler::iscollided);
    t.field("status", &ExcavatorAnimationHandler::status);
    t.field("excAnimation", &ExcavatorAnimationHandler::excAnimation);
    t.field("Stone", &ExcavatorAnimationHandler::Stone);
    t.field("cam", &ExcavatorAnimationHandler::cam);
    t.field("timetopick", &ExcavatorAnimationHandler::timetopick);
    t.field("isAnimationFinished", &ExcavatorAnimationHandler::isAnimationFinished);
    t.field("excavatorintree", &ExcavatorAnimationHandler::excavatorintree);
    t.field("sandindumper", &ExcavatorAnimationHandler::sandindumper);
    t.field("treeonroad", &ExcavatorAnimationHandler::treeonroad);
    t.field("excavatorbody", &ExcavatorAnimationHandler::excavatorbody);
    t.field("yamount", &ExcavatorAnimationHandler::yamount);
    t.field("ButtonActive", &ExcavatorAnimationHandler::ButtonActive);
    t.op("ExcavatorButton", &ExcavatorAnimationHandler::ExcavatorButton);
    t.op("AnimationComplete", &ExcavatorAnimationHandler::AnimationComplete);
    t.op("particledelay", &ExcavatorAnimationHandler::particledelay);
}

}  // namespace dig
