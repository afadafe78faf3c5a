/*
 * Carries out a scene step once, when its own object is shown or hidden. The enable and disable
 * hooks choose the moment, update counts down any delay, and each path ends in Act, where done
 * blocks a second run.
 */
#include "missions/crane/CraneCue.h"

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/vehicle/vehicle_camera_controller.h"

namespace dig {

void CraneCue::start() {
    started_ = true;
}

// Showing the object again before the step has run restarts the full delay.
void CraneCue::onEnable() {
    if (!whenShown || done) return;
    if (delay <= 0)
        Act();
    else
        wait_ = delay;
}

// Only the object's own hiding counts: a scene going away hides nothing of its own.
void CraneCue::onDisable() {
    if (whenShown || done || !started_ || gameObject().activeSelf()) return;
    Act();
}

void CraneCue::update() {
    if (wait_ < 0 || done) return;
    wait_ -= Time::deltaTime();
    if (wait_ <= 0) Act();
}

void CraneCue::Act() {
    if (done) return;
    // Set before any object is switched, because a list that holds this cue's own object would set
    // off its hooks again.
    done = true;
    wait_ = -1;
    for (auto& o : hide)
        if (o) o->setActive(false);
    for (auto& o : show)
        if (o) o->setActive(true);
    if (VehicleCameraController* cam = followCamera.get()) cam->mode = CameraMode::SmoothFollow;
    if (VehicleCameraController* cam = fixedCamera.get()) cam->DoFixedCamera();
}

void CraneCue::describe(TypeBuilder<CraneCue>& t) {
    t.field("whenShown", &CraneCue::whenShown);
    t.field("delay", &CraneCue::delay);
    t.field("show", &CraneCue::show);
    t.field("hide", &CraneCue::hide);
    t.field("followCamera", &CraneCue::followCamera);
    t.field("fixedCamera", &CraneCue::fixedCamera);
    t.field("done", &CraneCue::done);
    t.op("Act", &CraneCue::Act);
}

}  // namespace dig
