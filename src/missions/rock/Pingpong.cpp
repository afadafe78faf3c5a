/*
 * Runs a breaking tool from two shared switches, Drilling and Cutter. update() animates the bit
 * and watches the break count, while the trigger callbacks fill the progress bar and switch the
 * effects as the tool touches or leaves the rock. A full bar starts DrillDelay, which swaps the
 * rock for its bursting copy, raises reachCount and turns both switches off. When update() sees
 * the count at its target it starts FinishDelay once, and that sets the level's finish flag.
 */
#include "missions/rock/Pingpong.h"

#include <cmath>

#include "level/GameSetup.h"
#include "level/VehicleStandardInput.h"
#include "missions/common/effect_group.h"
#include "missions/common/task_parts.h"
#include "missions/destruction/ExplodeMesh.h"
#include "platform/anim/earthquake_filter.h"
#include "platform/anim/tween_scale.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace dig {

namespace {

// A rock without a TweenScale simply does not pulse.
void setTween(GameObject& rock, bool on) {
    if (auto* tween = rock.getComponent<TweenScale>()) tween->setEnabled(on);
}

}  // namespace

float Pingpong::strokeBlend(double gameTime, float speed) {
    // A triangle wave of length 1: up from 0 to 1, then back to 0.
    double t = gameTime * static_cast<double>(speed);
    // Remainder of t over 2, kept in double so that a long game time does not make the stroke
    // coarse. At speed 1 and time 2.5 the remainder is 0.5 and the blend 0.5; at time 3 the
    // remainder is 1 and the blend 1, the far end of the stroke.
    double r = t - std::floor(t / 2.0) * 2.0;
    return static_cast<float>(1.0 - std::fabs(r - 1.0));
}

void Pingpong::start() {
    reachCount = 0;
    isReached = false;
    pickedUp = false;
    // Must come before the effect calls below, which work on the parts it fills in.
    findTaskParts();
    // The effect objects stay active with their effects off, so later code only has to switch the
    // effects on.
    if (GameObject* p = Particles.get()) p->setActive(true);
    setEffectGroup(Particles.get(), false);
    if (GameObject* p = InsideStoneP.get()) p->setActive(true);
    setEffectGroup(InsideStoneP.get(), false);
}

void Pingpong::findTaskParts() {
    // The camera comes from the scene; a level frame that left it empty gets the level
    // controller's camera by name, as the drill sequence does.
    if (!MainCamera) MainCamera = GameObject::find("MainCamera");
    // The rock is the way into the task: its root is found first, and the empty fields are then
    // filled from that root by name.
    GameObject* root = taskRootOf(GameObject::find("Rock"));
    fillFromTask(Particles, root, "Particles");
    fillFromTask(InsideStoneP, root, "InsideStoneP");
    fillFromTask(FireParticles, root, "FireParticles");
    fillFromTask(DummyStone, root, "DummyStone");
    if (destinations.empty()) destinations = taskMarkers(root);
}

void Pingpong::update() {
    // The position follows absolute game time, not the time since the switch went on, so the bit
    // starts at whatever point of the stroke the clock gives.
    if (VehicleStandardInput::Drilling && a && b) {
        float t = strokeBlend(Time::time(), speed);
        transform().setPosition(lerp(a->position(), b->position(), t));
    }
    if (VehicleStandardInput::Cutter) {
        // The rotation's own x and y parts are the x and y turns (a slight wobble); the spin
        // is about z.
        Quat q = transform().rotation();
        // The turn is applied per frame without a time factor: at speed 1 it is 5 degrees about z
        // in each update.
        transform().rotate(Vec3{q.x, q.y, kSpinDegrees * speed}, Space::Self);
    }
    // An exact match with the target. A maxReachCount left at 0 matches in the very first update,
    // so levels that use this tool need to set it.
    if (reachCount == maxReachCount) {
        isReached = true;
        // The count keeps matching in later frames, so this flag is what stops a new finish
        // routine from starting each frame. Those later frames clear the UI again instead.
        if (!finishStarted_) {
            finishStarted_ = true;
            startRoutine(FinishDelay(5));
        } else {
            clearUIOn(MainCamera.get());
        }
    }
    showDestination(destinations, reachCount);
}

void Pingpong::setShake(bool on) {
    if (GameObject* cam = MainCamera.get())
        if (auto* quake = cam->getComponent<EarthquakeFilter>()) quake->setEnabled(on);
}

void Pingpong::onTriggerStay(Collider& other) {
    if (!VehicleStandardInput::Drilling && !VehicleStandardInput::Cutter) {
        // The hammer switched off in the rock: the ground stops shaking with it.
        if (other.gameObject().name == "Rock") setShake(false);
        // Only the shake is dealt with on this path. The bar keeps its amount, so switching the
        // tool on again continues from there.
        return;
    }
    GameObject& rock = other.gameObject();
    Image* img = pickUpImg.get();
    if (rock.name == "Rock") {
        if (img) img->gameObject().setActive(true);
        // During the half second before the rock disappears the tool still touches it; without
        // this return the bar would start filling again.
        if (pickedUp) return;
        setOwnEmission(Particles.get(), true);
        // The shake depends on the fire object: without one, neither starts.
        if (GameObject* fire = FireParticles.get()) {
            setOwnEmission(fire, true);
            setShake(true);
        }
        setChildrenEmission(Particles.get(), true);
        setEffectGroup(InsideStoneP.get(), true);
        if (img) img->setFillAmount(img->fillAmount() + kFillRate * Time::deltaTime());
        setTween(rock, true);
        // The bar is the only record of progress, so without an image the rock never breaks. The
        // test is for exactly 1 and depends on the image capping its amount there; 1.001 would not
        // match.
        if (img && img->fillAmount() == 1) {
            pickedUp = true;
            setEffectGroup(Particles.get(), false);
            setEffectGroup(InsideStoneP.get(), false);
            startRoutine(DrillDelay(0.5f, &rock));
            setTween(rock, false);
            img->setFillAmount(0);
        }
    } else {
        // Touching anything but the rock with the tool running hides the bar and stops the dust,
        // but keeps the progress.
        if (img) img->gameObject().setActive(false);
        setEffectGroup(Particles.get(), false);
        setEffectGroup(InsideStoneP.get(), false);
    }
}

// Undoes what contact with the rock switched on. The bar is hidden but not emptied, so the player
// can pull back and resume the same break.
void Pingpong::onTriggerExit(Collider& other) {
    GameObject& rock = other.gameObject();
    if (rock.name != "Rock") return;
    setTween(rock, false);
    setOwnEmission(Particles.get(), false);
    if (GameObject* fire = FireParticles.get()) {
        setOwnEmission(fire, false);
        setShake(false);
    }
    setChildrenEmission(Particles.get(), false);
    setEffectGroup(InsideStoneP.get(), false);
    if (Image* img = pickUpImg.get()) img->gameObject().setActive(false);
}

Routine Pingpong::DrillDelay(float time, GameObject* colInfo) {
    // Holds the rock through a reference, because the raw pointer could outlive the object during
    // the wait. The reference is checked again afterwards.
    Ref<GameObject> rock(colInfo);
    co_await waitSeconds(time);
    if (GameObject* r = rock.get()) r->setActive(false);
    // A hidden rock sends no leave notice: the shake ends here with it.
    setShake(false);
    if (GameObject* copy = DummyStone.get()) {
        copy->setActive(true);
        // The copy's own renderer goes off before the split, so the whole stone is not drawn along
        // with its fragments.
        if (auto* renderer = copy->getComponent<MeshRenderer>()) renderer->setEnabled(false);
        if (auto* burst = copy->getComponent<ExplodeMesh>()) burst->DivideMesh();
    }
    if (Image* img = pickUpImg.get()) img->gameObject().setActive(false);
    // Counted only after the wait, so with a target of 1 the level finishes about 5.5 s after the
    // bar fills: 0.5 s here and 5 s in FinishDelay.
    ++reachCount;
    // Both shared switches go off, which stops the bit in update(); the tool has to be switched on
    // again for another rock.
    VehicleStandardInput::Drilling = false;
    VehicleStandardInput::Cutter = false;
}

Routine Pingpong::FinishDelay(float time) {
    clearUIOn(MainCamera.get());
    co_await waitSeconds(time);
    GameSetup::isLevelFinish = true;
}

void Pingpong::describe(TypeBuilder<Pingpong>& t) {
    t.field("a", &Pingpong::a)
        .field("b", &Pingpong::b)
        .field("speed", &Pingpong::speed)
        .field("destinations", &Pingpong::destinations)
        .field("maxReachCount", &Pingpong::maxReachCount)
        .field("MainCamera", &Pingpong::MainCamera)
        .field("pickUpImg", &Pingpong::pickUpImg)
        .field("Particles", &Pingpong::Particles)
        .field("InsideStoneP", &Pingpong::InsideStoneP)
        .field("FireParticles", &Pingpong::FireParticles)
        .field("DummyStone", &Pingpong::DummyStone);
    t.op("DrillDelay", &Pingpong::DrillDelay).op("FinishDelay", &Pingpong::FinishDelay);
}

}  // namespace dig
