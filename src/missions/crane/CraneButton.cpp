/*
 * Runs the crane's pick and drop cycles as timed routines, started by a press that hits a target
 * or by LowerHook. Both ways go through startPick or startDrop, which advance the cycle's index,
 * play the animation and hide the target before the routine is started. The routines count
 * themselves in running_, which busy() reads to keep cycles from overlapping. The indexes select
 * entries in the per-cycle lists, so the order of those lists is the order of the work.
 */
#include "missions/crane/CraneButton.h"

#include "platform/anim/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_router.h"

namespace dig {

namespace {
void show(std::vector<Ref<GameObject>>& list, int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;  // past the scene's list
    if (GameObject* o = list[static_cast<size_t>(index)].get()) o->setActive(shown);
}
void show(Ref<GameObject>& o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

// Both indexes are raised before they are used, so -1 makes the first cycle take entry 0.
void CraneButton::start() {
    i = -1;
    j = -1;
}

// Each target takes its own cast: the drop test runs after the pick test has done its work.
bool CraneButton::tapped(const GameObject* target) {
    if (!Physics::raycast(ray, hit)) return false;
    return target && hit.gameObject() == target;
}

void CraneButton::update() {
    if (!cam) return;
    ray = cam->screenPointToRay(Input::mousePosition());
    if (!Input::getMouseButtonDown(0)) return;
    // A press on an on-screen control (a slider, a button) is not a tap into the scene behind
    // it, and a cycle that is still running takes no second one.
    if (UiRouter::topmostAt(Input::mousePosition())) return;
    if (busy()) return;
    if (tapped(craneanimator.get())) startPick();
    // Asked again because the pick test above may have started a cycle, and one press must not
    // begin both.
    if (busy()) return;
    if (tapped(craneunanimator.get())) startDrop();
}

bool CraneButton::LowerHook() {
    if (busy()) return false;
    auto shown = [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
    if (shown(craneanimator))
        startPick();
    else if (shown(craneunanimator))
        startDrop();
    else
        return false;
    return true;
}

void CraneButton::startPick() {
    // Raised before the routine starts, since Pick reads it: the second pick turns 0 into 1, hides
    // Wallhide[1] and shows craneparking[1].
    ++i;
    if (Crane)
        if (auto* anim = Crane->getComponent<Animation>()) anim->Play();
    show(craneanimator, false);
    startRoutine(Pick());
}

void CraneButton::startDrop() {
    ++j;
    if (Crane)
        if (auto* anim = Crane->getComponent<Animation>()) anim->PlayClip("Drop");
    show(craneunanimator, false);
    startRoutine(Drop());
}

// Undoes the kinematic freeze set by CraneParking::park, so that physics moves the body again.
void CraneButton::release() {
    if (auto* rb = gameObject().getComponent<Rigidbody>()) rb->isKinematic = false;
}

Routine CraneButton::Pick() {
    ++running_;
    co_await waitSeconds(3);
    show(Wallhide, i, false);
    show(HookWall, true);
    co_await waitSeconds(2);
    release();
    show(Gameplay, true);
    show(craneparking, i, true);
    show(CraneArrow, true);
    --running_;
}

// Takes 1 + 2 = 3 s against the pick's 3 + 2 = 5 s. It does not show the driving controls or the
// arrow; a CraneCue with whenShown set on the new wall piece can do that.
Routine CraneButton::Drop() {
    ++running_;
    Log::debug("init");
    co_await waitSeconds(1);
    show(HookWall, false);
    show(WallShow, j, true);
    co_await waitSeconds(2);
    release();
    --running_;
}

void CraneButton::describe(TypeBuilder<CraneButton>& t) {
    t.field("cam", &CraneButton::cam);
    t.field("craneanimator", &CraneButton::craneanimator);
    t.field("craneunanimator", &CraneButton::craneunanimator);
    t.field("Crane", &CraneButton::Crane);
    t.field("HookWall", &CraneButton::HookWall);
    t.field("CraneArrow", &CraneButton::CraneArrow);
    t.field("Cranemainparking", &CraneButton::Cranemainparking);
    t.field("Wallhide", &CraneButton::Wallhide);
    t.field("WallShow", &CraneButton::WallShow);
    t.field("Gameplay", &CraneButton::Gameplay);
    t.field("craneparking", &CraneButton::craneparking);
    t.field("i", &CraneButton::i);
    t.field("j", &CraneButton::j);
    t.op("Pick", &CraneButton::Pick);
    t.op("Drop", &CraneButton::Drop);
    t.op("LowerHook", &CraneButton::LowerHook);
}

}  // namespace dig
