/*
 * Runs an excavator mission from the intro to the work at the site. start() schedules the
 * bystanders and the hand-over to the play view by name; DestActive() does the hand-over, from the
 * timer or the skip button. Later, standing in a trigger point fills a bar, and a full bar stops
 * the machine and starts a routine that brings up the arm panel after 2 s. `pickedUp` lets this
 * happen for one point only, and `pickingpaoitstart` ends the collision check that can lose the
 * level.
 */
#include "missions/excavator/GamePlay.h"

#include <string>

#include "level/GameSetup.h"
#include "level/My_LevelManager.h"
#include "level/ResetpointScript.h"
#include "level/level_intros.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "platform/vehicle/vehicle_pause.h"
#include "state/progress_keys.h"

namespace dig {

// Set in start(), so it is null before that; ExcavatorControls finds the vehicle through it.
Ref<GamePlay> GamePlay::instance;

namespace {

// The level index is read afresh at every decision: the level frame may change it.
int levelIndex() {
    return SettingsStore::getInt(keys::LevelOpen);
}

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Only the drawing stops. The point's object stays active and can go on sending trigger events,
// which `pickedUp` then holds off.
void markerOff(GameObject& point) {
    if (auto* r = point.getComponent<MeshRenderer>()) r->setEnabled(false);
}

}  // namespace

void GamePlay::start() {
    instance = this;
    Time::setTimeScale(1);
    ExcavatorOn = false;
    pickedUp = false;
    pickingpaoitstart = false;

    // Without a hand-over (and beyond the twelve levels) the intro ends only by the skip button.
    const LevelIntro* intro = levelIntro(levelIndex());
    // A negative time in the intro's entry means that call is not scheduled; 0 still schedules it.
    if (!intro) return;
    if (intro->peopleRun >= 0) invoke("PeopleRun", intro->peopleRun);
    if (intro->length >= 0) invoke("DestActive", intro->length);
}

// The list is read when the call comes, so animators that ExcavatorIntro::start() added are
// included.
void GamePlay::PeopleRun() {
    for (auto& person : Peoples)
        if (person) person->SetBool("Run", true);
}

// The timer and the skip button can both arrive; `NowStart` lets the first one through and drops
// the second. ExcavatorIntro also watches it to end its flight. The skip button is hidden before
// the flight check, so it goes in levels without a flight too.
void GamePlay::DestActive() {
    if (NowStart) return;
    NowStart = true;
    if (My_LevelManager::instance) show(My_LevelManager::instance->skipbtn, false);
    // A level without the camera flight opens in the play view: the scene stays as it is.
    const LevelIntro* intro = levelIntro(levelIndex());
    if (!intro || !intro->flight) return;
    show(MainCamera, true);
    show(Controling, true);
    show(DemoCAm, false);
    show(FallROck, false);
    if (intro->dumperRock) show(DemoDumperRock, true);
}

// Adds one step's share, so an empty bar takes 1 / kPointFillRate seconds inside the point. Full
// means exactly 1.0, which relies on the image capping its fill there. True implies that
// `pickUpImg` exists, so callers may use it without a check.
bool GamePlay::fillPoint() {
    if (!pickUpImg) return false;
    pickUpImg->setFillAmount(pickUpImg->fillAmount() + kPointFillRate * Time::deltaTime());
    return pickUpImg->fillAmount() == 1.0f;
}

void GamePlay::pauseVehicle(bool on) {
    if (auto* p = gameObject().getComponent<VehiclePause>()) p->setPause(on);
}

void GamePlay::fixCamera() {
    if (!MainCamera) return;
    if (auto* cam = MainCamera->getComponent<VehicleCameraController>()) cam->DoFixedCamera();
}

void GamePlay::setInstruction(const char* line) {
    if (insText) insText->text = line;
}

void GamePlay::onTriggerStay(Collider& other) {
    GameObject& point = other.gameObject();
    // `pickedUp` is shared with the picking point below: once either has filled the bar, neither
    // reacts until start() runs again.
    if (point.name == "DrillPoint" && !pickedUp) {
        if (fillPoint()) {
            pickedUp = true;
            pickUpImg->setFillAmount(0);
            markerOff(point);
            fixCamera();
            setInstruction("Drill the big rock");
            // Here the machine is held only once the bar is full, so it can still drive while the
            // bar fills.
            pauseVehicle(true);
            startRoutine(PickUpDelay(2, &point));
        }
    }
    if (point.name == "PickingPoint" && !pickedUp) {
        bool full = fillPoint();
        // Held from the first step inside, so the machine stops right on the point.
        pauseVehicle(true);
        if (full) {
            pickedUp = true;
            pickUpImg->setFillAmount(0);
            markerOff(point);
            // From now on onCollisionEnter() ignores every contact.
            pickingpaoitstart = true;
            fixCamera();
            startRoutine(PickStones(2, &point));
        }
    }
}

void GamePlay::onTriggerExit(Collider& other) {
    const std::string& n = other.gameObject().name;
    // Only the truck's volumes empty the bar; the excavator's own points keep what was done.
    if ((n == "PickPoint" || n == "DropPoint") && pickUpImg) pickUpImg->setFillAmount(0);
}

// The pause set in onTriggerStay() is not lifted here: the machine stays put while the arm works.
Routine GamePlay::PickUpDelay(float time, GameObject* /*colInfo*/) {
    co_await waitSeconds(time);
    setInstruction("");
    ExcavatorOn = true;
    show(ExcavatorControls, true);
    show(Control, true);
}

Routine GamePlay::PickStones(float time, GameObject* /*colInfo*/) {
    setInstruction("Pick the Stones and throw in dump");
    co_await waitSeconds(time);
    setInstruction("");
    show(ExcavatorControls, true);
    // In levels 4 and 10 the pause stays and the body is made kinematic, so forces and contacts
    // cannot push the machine. In the other levels it may drive again.
    int level = levelIndex();
    if (level == 4 || level == 10) {
        if (auto* rb = gameObject().getComponent<Rigidbody>()) rb->isKinematic = true;
    } else {
        pauseVehicle(false);
    }
}

void GamePlay::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const GameObject& other = *collision.gameObject;
    Log::debug(other.name + "   pickingpaoitstart= " + (pickingpaoitstart ? "True" : "False"));
    if (pickingpaoitstart) return;
    Log::debug(other.name);
    if (other.tag != "Finish") return;
    // With a fire object the end comes after 2 s, without one after 3 s. A further contact
    // schedules another call, which only sets the same flag again.
    if (Fire) {
        Fire->setActive(true);
        Log::debug(other.name);
        invoke("GameOver", 2);
    } else {
        invoke("GameOver", 3);
    }
}

void GamePlay::GameOver() {
    GameSetup::gameOver = true;
}

void GamePlay::ResetVehicle() {
    if (auto* reset = gameObject().getComponent<ResetpointScript>()) reset->VehicleReset();
    show(Fire, false);
}

void GamePlay::describe(TypeBuilder<GamePlay>& t) {
    t.field("pickUpImg", &GamePlay::pickUpImg);
    t.field("insText", &GamePlay::insText);
    t.field("MainCamera", &GamePlay::MainCamera);
    t.field("ExcavatorControls", &GamePlay::ExcavatorControls);
    t.field("Fire", &GamePlay::Fire);
    t.field("Control", &GamePlay::Control);
    t.field("DemoCAm", &GamePlay::DemoCAm);
    t.field("Controling", &GamePlay::Controling);
    t.field("FallROck", &GamePlay::FallROck);
    t.field("DemoDumperRock", &GamePlay::DemoDumperRock);
    t.field("Peoples", &GamePlay::Peoples);
    t.field("NowStart", &GamePlay::NowStart);
    // PeopleRun, DestActive and GameOver are also passed as strings to invoke() above, so a
    // renamed method needs both places changed.
    t.op("PeopleRun", &GamePlay::PeopleRun);
    t.op("DestActive", &GamePlay::DestActive);
    t.op("PickUpDelay", &GamePlay::PickUpDelay);
    t.op("PickStones", &GamePlay::PickStones);
    t.op("GameOver", &GamePlay::GameOver);
    t.op("ResetVehicle", &GamePlay::ResetVehicle);
}

}  // namespace dig
