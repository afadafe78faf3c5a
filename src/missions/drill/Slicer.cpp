/*
 * Turns contact between the running cutter and a stone into counted cuts. onTriggerStay fills the
 * progress image; once it is full, DrillDelay waits, drops stone pieces and raises reachCount.
 * update() moves the marker by that count and, at maxReachCount, starts FinishDelay, which flags
 * the level as finished. pickedUp bars new filling between a full image and the end of DrillDelay.
 */
#include "missions/drill/Slicer.h"

#include "level/GameSetup.h"
#include "level/VehicleStandardInput.h"
#include "missions/common/effect_group.h"
#include "missions/common/task_parts.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "state/mission_flags.h"

namespace dig {

void dropPiece(GameObject* piece) {
    if (piece && !piece->getComponent<Rigidbody>()) piece->addComponent<Rigidbody>();
}

void Slicer::start() {
    reachCount = 0;
    isReached = false;
    pickedUp = false;
    MainCamera = GameObject::find("MainCamera");
    // Has to run before the effects are touched below, since Particles and InsideStoneP may be
    // filled in here.
    findTaskParts();
    if (GameObject* p = Particles.get()) p->setActive(true);
    setEffectGroup(Particles.get(), false);
    if (GameObject* p = InsideStoneP.get()) p->setActive(true);
    setEffectGroup(InsideStoneP.get(), false);
}

void Slicer::findTaskParts() {
    // Stone1 is the anchor: its parent is taken as the task's root, and the other parts are looked
    // up from there.
    if (!Stone1) Stone1 = GameObject::find("Stone1");
    GameObject* root = taskRootOf(Stone1.get());
    fillFromTask(Stone2, root, "Stone2");
    fillFromTask(Stone3, root, "Stone3");
    fillFromTask(Particles, root, "Particles");
    fillFromTask(InsideStoneP, root, "InsideStoneP");
    if (destinations.empty()) destinations = taskMarkers(root);
}

void Slicer::clearLevelUI() {
    clearUIOn(MainCamera.get());
}

void Slicer::update() {
    if (VehicleStandardInput::Cutter)
        transform().rotate(Vec3{0, 0, kSpinDegrees * speed}, Space::Self);
    if (reachCount == maxReachCount) {
        isReached = true;
        // The counts stay equal in the frames that follow, so this flag keeps FinishDelay from
        // starting again in each of them.
        if (!finishStarted_) {
            finishStarted_ = true;
            startRoutine(FinishDelay(5));
        } else {
            // Controls that a resume from pause shows again go in the next frame.
            clearLevelUI();
        }
    }
    showDestination(destinations, reachCount);
}

void Slicer::effectsOff() {
    setEffectGroup(Particles.get(), false);
    setEffectGroup(InsideStoneP.get(), false);
}

void Slicer::onTriggerStay(Collider& other) {
    if (!VehicleStandardInput::Cutter) return;
    const std::string& name = other.gameObject().name;
    Image* img = pickUpImg.get();
    if (name == "Stone1" || name == "Stone2") {
        if (img) img->gameObject().setActive(true);
        if (pickedUp) return;
        setEffectGroup(Particles.get(), true);
        setEffectGroup(InsideStoneP.get(), true);
        // Progress is held in the image's fill amount, so without an image the dust runs but no
        // cut completes.
        if (!img) return;
        // A step of 0.02 s adds 0.001, so 1000 such steps fill the image.
        img->setFillAmount(img->fillAmount() + kFillRate * Time::deltaTime());
        if (img->fillAmount() == 1) {
            pickedUp = true;
            effectsOff();
            startRoutine(DrillDelay(0.5f, &other.gameObject()));
            img->setFillAmount(0);
        }
    } else {
        if (img) img->gameObject().setActive(false);
        effectsOff();
    }
}

void Slicer::onTriggerExit(Collider& other) {
    const std::string& name = other.gameObject().name;
    if (name != "Stone1" && name != "Stone2" && name != "Stone3") return;
    effectsOff();
    // Hides the image but leaves its fill amount, so a cut broken off here goes on from where it
    // stopped.
    if (Image* img = pickUpImg.get()) img->gameObject().setActive(false);
}

Routine Slicer::DrillDelay(float time, GameObject* /*colInfo*/) {
    co_await waitSeconds(time);
    // The first cut drops Stone1 and takes the cutter and its controls away; a later cut drops
    // Stone2 and Stone3 together.
    if (!infirst) {
        infirst = true;
        dropPiece(Stone1.get());
        if (GameObject* b = Button.get())
            if (auto* anim = b->getComponent<Animator>()) anim->setEnabled(true);
        // With the flag off, onTriggerStay returns at once, so the next cut cannot begin until the
        // cutter is switched on again.
        VehicleStandardInput::Cutter = false;
        if (GameObject* c = ExcavatorControls.get()) c->setActive(false);
        if (GameObject* b = Button.get()) b->setActive(false);
    } else {
        dropPiece(Stone2.get());
        dropPiece(Stone3.get());
    }
    if (Image* img = pickUpImg.get()) img->gameObject().setActive(false);
    GamePlayState::pickedUp = false;
    // update() picks up the new count in its next run: with a target of 2, the first cut moves the
    // marker to entry 1 and the second starts the finish.
    ++reachCount;
    pickedUp = false;
}

Routine Slicer::FinishDelay(float time) {
    clearLevelUI();
    co_await waitSeconds(time);
    GameSetup::isLevelFinish = true;
}

void Slicer::describe(TypeBuilder<Slicer>& t) {
    t.field("speed", &Slicer::speed)
        .field("destinations", &Slicer::destinations)
        .field("maxReachCount", &Slicer::maxReachCount)
        .field("MainCamera", &Slicer::MainCamera)
        .field("Stone1", &Slicer::Stone1)
        .field("Stone2", &Slicer::Stone2)
        .field("Stone3", &Slicer::Stone3)
        .field("ExcavatorControls", &Slicer::ExcavatorControls)
        .field("Button", &Slicer::Button)
        .field("pickUpImg", &Slicer::pickUpImg)
        .field("Particles", &Slicer::Particles)
        .field("InsideStoneP", &Slicer::InsideStoneP)
        .field("infirst", &Slicer::infirst);
    t.op("DrillDelay", &Slicer::DrillDelay).op("FinishDelay", &Slicer::FinishDelay);
}

}  // namespace dig
