/*
 * Turns standing on the parking point into a finished level. onTriggerStay() fills the bar and,
 * once it is full, sets pickedUp and pauses the truck; from there either FinishDelay runs directly
 * or the dump button is shown and DumperTruck() starts it. Both ways end in the same finish flag.
 * A collision with a hazard sets the game-over flag independently of the parking state.
 */
#include "missions/stones/DumperParking.h"

#include "level/GameSetup.h"
#include "platform/anim/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/vehicle/vehicle_pause.h"

namespace dig {

void DumperParking::start() {
    // The flag is shared beyond this object, so it is cleared on start; a leftover true would make
    // onTriggerStay() ignore the parking point.
    pickedUp = false;
}

void DumperParking::onTriggerStay(Collider& other) {
    GameObject& point = other.gameObject();
    if (point.name != "ParkingPoint" || pickedUp || !pickUpImg) return;
    // At 0.3 per second the bar takes about 3.3 s to fill.
    pickUpImg->setFillAmount(pickUpImg->fillAmount() + kParkingFillRate * Time::deltaTime());
    // Tests for exactly 1, so it depends on the image capping its amount there. With steps of 0.02
    // s each call adds 0.006, and the 167th would otherwise give 1.002.
    if (pickUpImg->fillAmount() != 1.0f) return;
    // Set before anything else, so that later contact calls return early and the steps below run
    // once per parking.
    pickedUp = true;
    pickUpImg->setFillAmount(0);
    if (auto* marker = point.getComponent<MeshRenderer>()) marker->setEnabled(false);
    if (auto* pause = gameObject().getComponent<VehiclePause>()) pause->setPause(true);
    if (!AnimationPlay) {
        startRoutine(FinishDelay(2));
    } else {
        if (DumperButton) DumperButton->setActive(true);
        if (topCollider) topCollider->setEnabled(false);
    }
}

void DumperParking::onTriggerExit(Collider& other) {
    const std::string& n = other.gameObject().name;
    // Leaving any of these points empties the bar, so parking has to be done in one uninterrupted
    // stay.
    if ((n == "PickPoint" || n == "DropPoint" || n == "ParkingPoint") && pickUpImg)
        pickUpImg->setFillAmount(0);
}

void DumperParking::onCollisionEnter(const Collision& collision) {
    // The hazard is recognised by its tag, not its name, and a collision without an object is
    // ignored.
    if (collision.gameObject && collision.gameObject->tag == "Finish") GameSetup::gameOver = true;
}

// DUMP stays on screen after the press, so a second press must not start the tip again from
// the bottom (the bed would drop and rise twice); it only starts a second, later finish.
void DumperParking::DumperTruck() {
    if (auto* rb = gameObject().getComponent<Rigidbody>()) rb->isKinematic = false;
    auto* anim = gameObject().getComponent<Animation>();
    // A truck without an Animation skips the clip, but the level still finishes 5 s after the
    // press.
    if (anim && !tipStarted_) anim->Play();
    tipStarted_ = true;
    startRoutine(FinishDelay(5));
}

Routine DumperParking::FinishDelay(float time) {
    co_await waitSeconds(time);
    // A repeated run only sets the same flag to true again.
    GameSetup::isLevelFinish = true;
}

void DumperParking::describe(TypeBuilder<DumperParking>& t) {
    t.field("pickUpImg", &DumperParking::pickUpImg);
    t.field("AnimationPlay", &DumperParking::AnimationPlay);
    t.field("DumperButton", &DumperParking::DumperButton);
    t.field("topCollider", &DumperParking::topCollider);
    t.op("FinishDelay", &DumperParking::FinishDelay);
    t.op("DumperTruck", &DumperParking::DumperTruck);
}

}  // namespace dig
