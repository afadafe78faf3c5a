/*
 * Parks the crane when it enters a named trigger and runs the lift that completes the level.
 * Parking freezes the body, aligns it and brings up the crane controls; the body then stays
 * kinematic until other code, such as CraneButton::release, lets it go. The outcome is reported
 * through the static flags in GameSetup.
 */
#include "missions/crane/CraneParking.h"

#include "level/GameSetup.h"
#include "platform/anim/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_camera_controller.h"

namespace dig {

void CraneParking::start() {
    if (!MainCamera) MainCamera = GameObject::find("MainCamera");
}

// Here p blocks a repeat of the first place until the main place clears it, while q stays set, so
// the main place is taken once.
void CraneParking::onTriggerEnter(Collider& other) {
    GameObject& place = other.gameObject();
    if (place.name == "CraneParking1" && !p) {
        park(place);
        if (GameObject* cam = MainCamera.get())
            if (auto* view = cam->getComponent<VehicleCameraController>()) view->DoFixedCamera();
        if (Craneplayer) Craneplayer->setActive(true);
        p = true;
    } else if (place.name == "CranemainParking" && !q) {
        park(place);
        if (Craneplayer) Craneplayer->setActive(true);
        p = false;
        q = true;
    }
}

// Frozen and lined up: the crane keeps its own height, the place gives x, z and the heading.
void CraneParking::park(GameObject& place) {
    place.setActive(false);
    if (auto* rb = gameObject().getComponent<Rigidbody>()) {
        rb->setVelocity({});  // still rolling in: it starts from rest when it is let go
        rb->setAngularVelocity({});
        rb->isKinematic = true;
    }
    if (loaderarrow) loaderarrow->setActive(false);
    Transform* ref = place.transform().find("ParkingRef");
    if (!ref && parkingRef) ref = &parkingRef->transform();
    // Without any reference the crane stays where it stopped, already frozen and with the place
    // hidden.
    if (!ref) return;
    Vec3 at = ref->position();
    at.y = transform().position().y;
    transform().setPositionAndRotation(at, ref->rotation());
}

void CraneParking::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->tag == "Finish") GameSetup::gameOver = true;
}

void CraneParking::ButtonPress() {
    // If CraneSticks sits on these controls, hiding them runs its onDisable, which ends a running
    // drag and hands the sticks back.
    if (Craneplayer) Craneplayer->setActive(false);
    if (auto* anim = gameObject().getComponent<Animation>()) anim->PlayClip("Pick");
    startRoutine(Pick());
}

// The load moves from the ground to the hook 2.8 s after the press, and the level counts as
// finished 2 s later, at 4.8 s.
Routine CraneParking::Pick() {
    co_await waitSeconds(2.8f);
    if (floor) floor->setActive(false);
    if (hook) hook->setActive(true);
    co_await waitSeconds(2);
    GameSetup::isLevelFinish = true;
}

void CraneParking::describe(TypeBuilder<CraneParking>& t) {
    t.field("loaderarrow", &CraneParking::loaderarrow);
    t.field("parkingRef", &CraneParking::parkingRef);
    t.field("Craneplayer", &CraneParking::Craneplayer);
    t.field("floor", &CraneParking::floor);
    t.field("hook", &CraneParking::hook);
    t.field("MainCamera", &CraneParking::MainCamera);
    t.field("p", &CraneParking::p);
    t.field("q", &CraneParking::q);
    t.op("ButtonPress", &CraneParking::ButtonPress);
    t.op("Pick", &CraneParking::Pick);
}

}  // namespace dig
