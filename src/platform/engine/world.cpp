// The frame loop and the object lifecycle.
//
// Sections: creation and activity | frame phases | delayed calls | timed sequences |
// removal | scenes
#include "platform/engine/world.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <unordered_set>

#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/memory_release.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/transform.h"

namespace dig {

// A call of the operation op on a component, due at game time at. Entries are flagged cancelled
// rather than erased, since a cancel may come from an operation that fireDelayedCalls is running;
// that method erases them after its loop.
struct World::DelayedCall {
    Ref<Component> target;
    const Component* key;
    std::string op;
    double at;
    float repeat;
    bool cancelled = false;
};

// One started sequence. A killed entry stays in routines_ until the sweep at the end of
// resumeRoutines, and its coroutine frame outlives the flag while one of its steps is still on the
// stack.
struct World::RunningRoutine {
    Ref<Component> owner;
    const Component* key;
    Routine::Handle handle;
    std::shared_ptr<RoutineState> state;
    bool killed = false;
};

// Holds either an object or a component, the other Ref being null; at is the game time from which
// processDestroys may act on it.
struct World::PendingDestroy {
    Ref<GameObject> obj;
    Ref<Component> comp;
    double at;
};

namespace {
// A hook that throws must not take the frame down with it.
template <class Fn>
void guarded(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string(hook) + " of " + c.gameObject().path() + " failed: " + e.what());
    }
}
// The sequences whose steps are on the stack now (a step may start another sequence). Their
// frames are freed only once their step has returned.
std::vector<Routine::Handle> g_running;
bool isRunning(Routine::Handle h) {
    return std::find(g_running.begin(), g_running.end(), h) != g_running.end();
}
void resumeStep(Routine::Handle h) {
    g_running.push_back(h);
    h.resume();
    g_running.pop_back();
}
// The object and everything below it, parents before their children.
std::vector<GameObject*> subtreeOf(GameObject* root) {
    std::vector<GameObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* c : subtree[i]->childObjects())
            subtree.push_back(c);
    return subtree;
}
}  // namespace

World& World::get() {
    static World w;
    return w;
}

World::World() {
    active_ = std::make_unique<Scene>();
    active_->name = "";
    persistent_ = std::make_unique<Scene>();
    persistent_->name = "DontDestroyOnLoad";
    persistent_->persistent = true;
}

void World::addSubsystem(Subsystem* s) {
    if (std::find(subsystems_.begin(), subsystems_.end(), s) != subsystems_.end()) return;
    subsystems_.push_back(s);
    arrangePhases();
}
void World::removeSubsystem(Subsystem* s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), s), subsystems_.end());
    arrangePhases();
}

void World::setPhaseOrder(Phase p, std::vector<std::string> names) {
    phaseOrder_[static_cast<size_t>(p)] = std::move(names);
    arrangePhases();
}
const std::vector<std::string>& World::phaseOrder(Phase p) const {
    return phaseOrder_[static_cast<size_t>(p)];
}
const std::vector<Subsystem*>& World::phaseSubsystems(Phase p) const {
    return phaseRuns_[static_cast<size_t>(p)];
}
Subsystem* World::subsystemNamed(const std::string& name) const {
    for (Subsystem* s : subsystems_)
        if (name == s->subsystemName()) return s;
    return nullptr;
}

// Rebuilds the run list of every phase: first the subsystems named in its order, then the rest as
// they were added. With the order b, a and the subsystems a, b, c added, the result is b, a, c. A
// name that matches no subsystem is skipped, so an order may be set before its subsystems are
// added.
void World::arrangePhases() {
    for (size_t p = 0; p < phaseRuns_.size(); ++p) {
        const std::vector<std::string>& names = phaseOrder_[p];
        std::vector<Subsystem*> runs;
        for (const std::string& n : names)
            for (Subsystem* s : subsystems_)
                if (n == s->subsystemName()) runs.push_back(s);
        for (Subsystem* s : subsystems_)
            if (std::find(runs.begin(), runs.end(), s) == runs.end()) runs.push_back(s);
        phaseRuns_[p] = std::move(runs);
    }
}

// Index walk: a hook that adds or removes a subsystem rearranges the list under it.
template <class Fn>
void World::callSubsystems(Phase p, Fn&& fn) {
    const std::vector<Subsystem*>& runs = phaseRuns_[static_cast<size_t>(p)];
    for (size_t i = 0; i < runs.size(); ++i)
        fn(*runs[i]);
}

std::vector<Scene*> World::loadedScenes() const {
    return {active_.get(), persistent_.get()};
}

size_t World::objectCount() const {
    return active_->objects_.size() + persistent_->objects_.size();
}

// ---------------------------------------------------------------- creation and activity

GameObject* World::create(const std::string& name, Scene* scene) {
    Scene* s = scene ? scene : active_.get();
    auto obj = std::make_unique<GameObject>();
    GameObject* raw = obj.get();
    raw->name = name;
    raw->scene_ = s;
    s->objects_.push_back(std::move(obj));
    if (batchDepth_ > 0) batchCreated_.push_back(raw);
    auto t = std::make_unique<Transform>();
    raw->attach(std::move(t), typeSlot<Transform>(), frameHooksOf<Transform>());
    return raw;
}

// Until the matching endBatch, new and newly shown objects are collected instead of woken. Batches
// nest, and only the outermost end wakes anything.
void World::beginBatch() {
    ++batchDepth_;
}

// One hidden object anywhere up the chain makes an object inactive. The callers run this over the
// whole list before they wake anything, so an awake hook finds the activity of all the batch's
// objects settled.
void World::settleActivity(const std::vector<GameObject*>& created) {
    // Files set shown/hidden without notifications; work out who is active before waking.
    for (GameObject* o : created) {
        bool active = true;
        for (Transform* t = &o->transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf_) {
                active = false;
                break;
            }
        o->activeInHierarchy_ = active;
        relistObject(*o);
    }
}

void World::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Waking runs hooks that may open a batch of their own, so the list is moved out first. An
    // object can be in it several times, once for itself and again for each attached component;
    // the awoken_ and enabledNotified_ flags keep repeated wake calls from repeating hooks.
    auto created = std::move(batchCreated_);
    batchCreated_.clear();
    settleActivity(created);
    for (GameObject* o : created)
        if (!o->isDestroyed() && o->activeInHierarchy()) wake(*o);
}

// Gives the component the serial that orders the hook lists. On an inactive object it gets no
// awake here; wake delivers that when the object is first shown.
void World::componentAttached(Component& c) {
    c.serial_ = nextSerial_++;
    components_.push_back(&c);
    if (batchDepth_ > 0) {
        batchCreated_.push_back(&c.gameObject());
        return;
    }
    if (!c.gameObject().activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the hook runs, so that an awake which toggles the component or shows its
        // object again does not lead to a second awake.
        c.awoken_ = true;
        guarded(c, "awake", [&] { c.awake(); });
        relist(c);
    }
    if (c.enabled_ && !c.enabledNotified_ && !c.isDestroyed()) enableComponent(c);
}

void World::wake(GameObject& obj) {
    // Index loop: hooks may add components to this object.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.isDestroyed()) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            guarded(c, "awake", [&] { c.awake(); });
            relist(c);
        }
        if (!obj.activeInHierarchy()) return;  // awake hid the object
        if (c.enabled_ && !c.enabledNotified_) enableComponent(c);
    }
}

void World::enableComponent(Component& c) {
    c.enabledNotified_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

void World::disableComponent(Component& c) {
    if (!c.enabledNotified_) return;
    c.enabledNotified_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

// The object's activeInHierarchy_ must already hold the new value, since relistObject decides from
// it.
void World::activeChanged(GameObject& obj, bool nowActive) {
    relistObject(obj);
    if (batchDepth_ > 0) {
        if (nowActive)
            batchCreated_.push_back(&obj);
        else
            for (auto& c : obj.components_)
                stopRoutines(*c);
        return;
    }
    if (nowActive) {
        wake(obj);
        return;
    }
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        disableComponent(c);
        stopRoutines(c);  // hiding an object stops its timed sequences (not its delayed calls)
    }
}

void World::componentEnabledChanged(Component& c) {
    relist(c);
    if (batchDepth_ > 0 || !c.gameObject().activeInHierarchy() || c.isDestroyed()) return;
    if (c.enabled_) {
        // awake may still be owed here when an earlier component's hook enables this one before
        // wake has reached it.
        if (!c.awoken_) {
            c.awoken_ = true;
            guarded(c, "awake", [&] { c.awake(); });
            relist(c);
        }
        if (!c.enabledNotified_) enableComponent(c);
    } else {
        disableComponent(c);
    }
}

// An object and its parent have to belong to the same scene, which owns both; this restores that
// after a change of parent. An object without a parent stays in its scene and is refreshed as if
// it stood under an active one.
void World::reparented(GameObject& obj) {
    Transform* p = obj.transform().parent();
    if (p && p->gameObject().scene_ != obj.scene_) {
        // Moving under a parent in another scene moves the subtree into that scene.
        Scene* from = obj.scene_;
        Scene* to = p->gameObject().scene_;
        for (GameObject* o : subtreeOf(&obj)) {
            auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                                   [o](auto& u) { return u.get() == o; });
            if (it == from->objects_.end()) continue;
            to->objects_.push_back(std::move(*it));
            from->objects_.erase(it);
            o->scene_ = to;
        }
    }
    obj.refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

// Moves the whole tree that obj belongs to, not just obj: with parent and child in different
// scenes, freeing one scene would leave the other with links to freed objects.
void World::moveToPersistent(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform().root();
    if (root->gameObject().scene_ == persistent_.get()) return;
    Scene* from = root->gameObject().scene_;
    for (GameObject* o : subtreeOf(&root->gameObject())) {
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [o](auto& u) { return u.get() == o; });
        if (it == from->objects_.end()) continue;
        persistent_->objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        o->scene_ = persistent_.get();
    }
}

// ---------------------------------------------------------------- hook lists

uint8_t World::wantedLists(const Component& c) const {
    // Works out, as bits, which lists the component belongs on right now. A disabled, destroyed or
    // hidden one belongs on none, and one that has not started belongs on the start list alone, so
    // its update cannot come before its start.
    if (!c.frameHooks_ || !c.enabled_ || c.isDestroyed() || !c.owner_ ||
        !c.owner_->activeInHierarchy_)
        return 0;
    // Every component with a frame hook passes the start list: starting is what lets its
    // per-frame hooks run, whether or not it has a start of its own.
    if (!c.started_) return c.awoken_ ? kHookStart : 0;
    return c.frameHooks_ & static_cast<uint8_t>(~kHookStart);
}

// Has to run after a change to anything wantedLists reads. Only the lists whose bit differs are
// touched: going from 0b001 to 0b010 gives a change of 0b011, one removal and one insertion.
void World::relist(Component& c) {
    const uint8_t want = wantedLists(c);
    const uint8_t change = want ^ c.listed_;
    if (!change) return;
    for (size_t i = 0; i < kHookLists; ++i) {
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        if (!(change & bit)) continue;
        Listing& l = lists_[i];
        // The lists are sorted by serial, so a component that comes back takes its old place: with
        // 3, 7 and 9 listed, serial 5 goes in before 7.
        auto at = std::lower_bound(l.items.begin(), l.items.end(), c.serial_,
                                   [](const Component* x, uint64_t s) { return x->serial_ < s; });
        if (want & bit) {
            l.items.insert(at, &c);
        } else {
            assert(at != l.items.end() && *at == &c);
            l.items.erase(at);
        }
        // Tells a walk in progress that its index may no longer fit.
        ++l.version;
    }
    c.listed_ = want;
}

void World::relistObject(GameObject& obj) {
    for (auto& c : obj.components_)
        relist(*c);
}

// Visits the list in attach order. A hook may change the list under the walk (hide, show,
// enable, disable, remove): the walk then goes on after the last component it visited, so
// what it reaches is what the list holds at that moment, as if it checked every component in
// turn. Components attached during the walk wait for the next one.
template <class Fn>
void World::walk(HookList list, Fn&& fn) {
    Listing& l = lists_[list];
    // Serials are handed out in rising order, so a component at or above this value was attached
    // after the walk began.
    const uint64_t limit = nextSerial_;
    size_t i = 0;
    while (i < l.items.size()) {
        Component* c = l.items[i];
        const uint64_t serial = c->serial_;
        if (serial >= limit) break;
        const uint64_t version = l.version;
        fn(*c);
        // An unchanged list allows a plain step. Otherwise the place is found by serial: if 3
        // takes itself off the list 3, 5, 8, what remains is 5, 8, and the first serial above 3 is
        // at index 0. A plain step to index 1 would have skipped 5.
        if (l.version == version)
            ++i;
        else
            i = static_cast<size_t>(
                std::upper_bound(l.items.begin(), l.items.end(), serial,
                                 [](uint64_t s, const Component* x) { return s < x->serial_; }) -
                l.items.begin());
    }
}

#ifndef NDEBUG
// Debug builds check at every frame that each list holds exactly the components that should
// receive its hook, in attach order.
void World::checkLists() const {
    for (size_t i = 0; i < kHookLists; ++i) {
        std::vector<Component*> expected;
        for (Component* c : components_)
            if (c && (wantedLists(*c) & (1u << i))) expected.push_back(c);
        assert(expected == lists_[i].items && "a frame hook list is out of step");
    }
}
#endif

// ---------------------------------------------------------------- frame phases

void World::frame(float realDelta) {
#ifndef NDEBUG
    checkLists();
#endif
    // From here until it is cleared, loadNow only records a request.
    inFrame_ = true;
    Time::beginFrame(realDelta);
    callSubsystems(Phase::BeginFrame, [](Subsystem& s) { s.beginFrame(); });
    runStarts();
    runFixedSteps();
    callSubsystems(Phase::BeforeUpdate, [](Subsystem& s) { s.beforeUpdate(); });
    walk(kUpdateList, [](Component& c) { guarded(c, "update", [&] { c.update(); }); });
    fireDelayedCalls();
    resumeRoutines();
    walk(kLateList, [](Component& c) { guarded(c, "lateUpdate", [&] { c.lateUpdate(); }); });
    callSubsystems(Phase::AfterLateUpdate, [](Subsystem& s) { s.afterLateUpdate(); });
    walk(kGuiList, [](Component& c) { guarded(c, "onGUI", [&] { c.onGUI(); }); });
    callSubsystems(Phase::GuiPass, [](Subsystem& s) { s.guiPass(); });
    // Removals that were scheduled wait until the component hooks of the frame have run, so they
    // free nothing that an update, late or GUI walk is still to visit.
    processDestroys();
    // Cleared before the pending load is applied: otherwise loadNow would see a running frame and
    // only queue the load again.
    inFrame_ = false;
    applyPendingLoad();
    compact();
    callSubsystems(Phase::EndFrame, [](Subsystem& s) { s.endFrame(); });
}

void World::runStarts() {
    walk(kStartList, [this](Component& c) {
        c.started_ = true;
        relist(c);  // off the start list, onto the lists of its per-frame hooks
        if (c.frameHooks_ & kHookStart) guarded(c, "start", [&] { c.start(); });
    });
}

// Cuts the gathered game time into fixed steps and carries the rest over. With a step of 0.02 and
// 0.05 gathered, two steps run and 0.01 is left for the next frame.
void World::runFixedSteps() {
    if (Time::timeScale() <= 0) return;
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    const double step = Time::fixedDeltaTime;
    while (fixedAccumulator_ + 1e-7 >= step && steps < Time::maxStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        Time::beginFixedStep();
        walk(kFixedList, [](Component& c) { guarded(c, "fixedUpdate", [&] { c.fixedUpdate(); }); });
        callSubsystems(Phase::FixedStep, [](Subsystem& s) { s.fixedStep(Time::fixedDeltaTime); });
        Time::endFixedStep();
    }
    // At the step limit the backlog is cut to at most one step, so time that a slow frame could
    // not simulate is dropped instead of being chased in later frames. With 0.9 left and a step of
    // 0.02, 0.02 remains.
    if (steps == Time::maxStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
}

// ---------------------------------------------------------------- delayed calls

void World::addDelayedCall(Component& c, const std::string& op, float delay, float repeat) {
    auto d = std::make_unique<DelayedCall>();
    d->target = &c;
    d->key = &c;
    d->op = op;
    // A negative delay counts as zero. The call fires in the next pass of fireDelayedCalls at the
    // earliest, which for a call added by a running operation means the next frame.
    d->at = Time::time() + std::max(0.0f, delay);
    d->repeat = repeat;
    delayed_.push_back(std::move(d));
}

void World::cancelDelayedCalls(Component& c, const std::string* op) {
    for (auto& d : delayed_)
        if (d->key == &c && (!op || d->op == *op)) d->cancelled = true;
}

bool World::hasDelayedCall(const Component& c, const std::string& op) const {
    for (auto& d : delayed_)
        if (d->key == &c && !d->cancelled && d->op == op && d->target) return true;
    return false;
}

void World::fireDelayedCalls() {
    const double now = Time::time() + 1e-6;
    // The count is fixed first, so calls added by an operation wait for the next pass. The entries
    // are held by pointer, which keeps d valid when the vector grows.
    size_t n = delayed_.size();
    for (size_t i = 0; i < n; ++i) {
        DelayedCall& d = *delayed_[i];
        if (d.cancelled) continue;
        Component* c = d.target.get();
        if (!c || c->isDestroyed()) {
            d.cancelled = true;
            continue;
        }
        if (now < d.at) continue;
        // Settled before the operation runs, so that it can cancel its own repeat, and
        // hasDelayedCall no longer reports a call that fires once. The next time counts from the
        // due time, not from now: due at 2.0 with a repeat of 0.5 and fired at 2.1, the call is
        // next due at 2.5.
        if (d.repeat > 0)
            d.at += d.repeat;
        else
            d.cancelled = true;
        std::string err;
        if (!Registry::invoke(*c, d.op, {}, &err))
            Log::error("Invoke " + d.op + " on " + c->gameObject().path() + ": " + err);
    }
    delayed_.erase(
        std::remove_if(delayed_.begin(), delayed_.end(), [](auto& d) { return d->cancelled; }),
        delayed_.end());
}

// ---------------------------------------------------------------- timed sequences

RoutineHandle World::startRoutine(Component& c, Routine r) {
    auto state = std::make_shared<RoutineState>();
    // The coroutine frame now belongs to this method, which has to destroy it or store it in
    // routines_ on every path below.
    Routine::Handle h = r.release();
    if (!h) {
        state->done = true;
        return state;
    }
    if (!c.gameObject().activeInHierarchy() || c.isDestroyed()) {
        Log::error("timed sequence not started: " + c.gameObject().path() + " is hidden");
        h.destroy();
        state->done = true;
        return state;
    }
    auto run = std::make_unique<RunningRoutine>();
    run->owner = &c;
    run->key = &c;
    run->handle = h;
    run->state = state;
    RunningRoutine* raw = run.get();
    routines_.push_back(std::move(run));
    resumeStep(h);  // the first step runs at once
    // The first step may have finished the sequence or stopped the sequences of its own component.
    // stopRoutines leaves a running frame alone, so it is freed here; the entry itself goes in the
    // next sweep of resumeRoutines.
    if (h.done() || raw->killed) {
        raw->killed = true;
        if (raw->handle) {
            raw->handle.destroy();
            raw->handle = {};
        }
        state->done = true;
    }
    return state;
}

// Leaves the entries in place, as resumeRoutines may be looping over them, and frees a frame at
// once unless its step is running. Marking the state done releases any sequence that waits on this
// one.
void World::stopRoutines(Component& c) {
    for (auto& r : routines_) {
        if (r->key != &c || r->killed) continue;
        r->killed = true;
        r->state->done = true;
        if (r->handle && !isRunning(r->handle)) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

void World::resumeRoutines() {
    using W = Routine::promise_type::Wait;
    // Sequences started during the pass have already had their first step and are not looked at
    // until the next pass.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RunningRoutine* r = routines_[i].get();
        if (r->killed) continue;
        Component* c = r->owner.get();
        if (!c || c->isDestroyed() || !c->gameObject().activeInHierarchy()) {
            r->killed = true;
            continue;
        }
        auto& p = r->handle.promise();
        bool ready = false;
        switch (p.wait) {
            case W::None:
                ready = true;
                break;
            case W::GameTime:
                // Both conditions have to hold: the time has come, and the frame counter has
                // passed the one kept with the wait. So even a wait of no length does not end
                // within the frame it names.
                ready = Time::time() + 1e-6 >= p.until && Time::frameCount() > p.frame;
                break;
            case W::RealTime:
                ready =
                    Time::realtimeSinceStartup() + 1e-6 >= p.until && Time::frameCount() > p.frame;
                break;
            case W::Frame:
                ready = Time::frameCount() > p.frame;
                break;
            case W::Until:
                ready = !p.pred || p.pred();
                break;
            case W::Other:
                // A sequence that runs to its end in this loop is marked done only by the sweep
                // below, so one that waits on it goes on in the next frame, whichever of the two
                // comes first in the list.
                ready = !p.other || p.other->done;
                break;
        }
        if (!ready) continue;
        p.wait = W::None;
        resumeStep(r->handle);
        if (r->handle.done()) r->killed = true;
    }
    // Frames are freed here, when no step resumed by the loop above is on the stack any more.
    for (auto& r : routines_)
        if (r->killed) {
            r->state->done = true;
            if (r->handle) {
                r->handle.destroy();
                r->handle = {};
            }
        }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->killed; }),
        routines_.end());
}

// ---------------------------------------------------------------- removal

void World::scheduleDestroy(GameObject* obj, float delay) {
    if (!obj) return;
    // Nothing is removed yet: even with a delay of 0 the object lives until processDestroys runs
    // near the end of a frame.
    destroys_.push_back({obj, nullptr, Time::time() + std::max(0.0f, delay)});
}

void World::scheduleDestroy(Component* c) {
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::error("a Transform cannot be removed from " + c->gameObject().path());
        return;
    }
    destroys_.push_back({nullptr, c, Time::time()});
}

void World::processDestroys() {
    const double now = Time::time() + 1e-6;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> keep;
    for (auto& d : destroys_) {
        if (!d.obj && !d.comp) continue;
        (d.at <= now ? due : keep).push_back(d);
    }
    // Put back before any hook runs: what the hooks schedule lands in destroys_ and waits for a
    // later pass.
    destroys_ = std::move(keep);
    for (auto& d : due) {
        if (GameObject* o = d.obj.get())
            destroyNow(o);
        else if (Component* c = d.comp.get())
            destroyComponentNow(c);
    }
}

// The order matters: onDisable and onDestroy run while the component is still whole, then it is
// marked and taken off the hook lists, and erasing it from its owner's list frees it last.
// onDestroy goes only to components that have had awake.
void World::destroyComponentNow(Component* c) {
    if (c->isDestroyed()) return;
    disableComponent(*c);
    if (c->awoken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    stopRoutines(*c);
    c->markDestroyed();
    relist(*c);
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& u) { return u.get() == c; });
    // Nulled now and squeezed out later by compact, so a reader of components_ has to expect nulls
    // until then.
    std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
    needsCompact_ = true;
    if (it != list.end()) list.erase(it);
}

// Disables, then destroys, every component of the objects. Hooks may add components or
// objects while this runs; whatever they add is torn down in a further pass, so that nothing
// is freed while a walk can still reach it.
void World::tearDown(const std::vector<GameObject*>& objs) {
    for (int pass = 0;; ++pass) {
        std::vector<Component*> batch;
        for (GameObject* o : objs)
            for (auto& c : o->components_)
                if (!c->isDestroyed()) batch.push_back(c.get());
        if (batch.empty()) return;
        bool hooks = pass < kTearDownPasses;  // a hook that always adds one more gets no say
        for (Component* c : batch)
            if (hooks) disableComponent(*c);
        for (Component* c : batch) {
            if (hooks && c->awoken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
            stopRoutines(*c);
            c->markDestroyed();
            relist(*c);
        }
    }
}

void World::destroyNow(GameObject* obj) {
    if (obj->isDestroyed()) return;
    // Children attached by a hook during the teardown go with the rest.
    std::vector<GameObject*> subtree = subtreeOf(obj);
    for (int pass = 0; pass <= kTearDownPasses; ++pass) {
        tearDown(subtree);
        std::vector<GameObject*> now = subtreeOf(obj);
        if (now.size() == subtree.size() && std::equal(now.begin(), now.end(), subtree.begin()))
            break;
        subtree = std::move(now);
    }
    tearDown(subtree);
    std::unordered_set<const GameObject*> gone(subtree.begin(), subtree.end());
    for (GameObject* o : subtree)
        o->markDestroyed();
    // Takes the object out of its surviving parent's child list before its memory goes. The quiet
    // form is used because setParent would report to reparented and refresh the activity of a dead
    // object. Links inside the subtree can stay, as both of their ends are freed together.
    obj->transform().setParentQuiet(nullptr);
    for (auto& c : components_)
        if (c && gone.count(c->owner_)) c = nullptr;
    needsCompact_ = true;
    for (Scene* s : loadedScenes()) {
        auto& objs = s->objects_;
        objs.erase(std::remove_if(objs.begin(), objs.end(),
                                  [&](auto& u) { return gone.count(u.get()) > 0; }),
                   objs.end());
    }
}

void World::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                      components_.end());
}

// ---------------------------------------------------------------- scenes

void World::requestLoad(const std::string& name) {
    pendingLoad_ = name;
    hasPendingLoad_ = true;
}

void World::applyPendingLoad() {
    if (!hasPendingLoad_) return;
    // Cleared before loading, so that a request made by a hook of this load is kept for the next
    // frame.
    hasPendingLoad_ = false;
    std::string name = pendingLoad_;  // a hook of this load may ask for the next one
    loadNow(name);
}

bool World::loadNow(const std::string& name) {
    if (inFrame_ || loading_) {
        // Swapping scenes under a running walk or load would free objects whose hooks are still
        // on the stack; the load waits for the end of this frame (or of the next one).
        requestLoad(name);
        // True means here that the load is queued, not that the scene could be built.
        return true;
    }
    loading_ = true;
    std::string error;
    // The batch holds back the hooks of the new objects while the old scene is still active;
    // swapInScene closes it by resetting the depth.
    beginBatch();
    auto next = SceneLoader::buildScene(name, error);
    bool ok = next != nullptr;
    if (!ok) {
        // The half-built scene never woke; drop it without lifecycle calls.
        batchDepth_ = 0;
        batchCreated_.clear();
        Log::error("LoadScene " + name + ": " + error);
    } else {
        swapInScene(std::move(next));
    }
    loading_ = false;
    return ok;
}

bool World::swapInScene(std::unique_ptr<Scene> next) {
    // The old scene goes first: its objects are disabled and destroyed before the new
    // scene's objects wake.
    auto created = std::move(batchCreated_);
    batchCreated_.clear();
    // Zero before the unloading hooks run, so that objects they create wake at once instead of
    // joining a batch.
    batchDepth_ = 0;
    callSubsystems(Phase::SceneUnloading, [&](Subsystem& s) { s.sceneUnloading(*active_); });
    freeScene(*active_);
    active_ = std::move(next);
    settleActivity(created);
    for (GameObject* o : created)
        if (!o->isDestroyed() && o->activeInHierarchy()) wake(*o);
    callSubsystems(Phase::SceneLoaded, [&](Subsystem& s) { s.sceneLoaded(*active_); });
    releaseFreedMemory();  // what the old scene held
    return true;
}

// Empties the scene but leaves the Scene itself in place. First the components are torn down with
// their hooks, then the world's own lists drop their pointers, and only then are the objects
// freed.
void World::freeScene(Scene& scene) {
    // Objects that hooks create in this scene while it goes are torn down with it.
    std::unordered_set<const GameObject*> seen;
    for (int pass = 0;; ++pass) {
        std::vector<GameObject*> fresh;
        for (auto& o : scene.objects_)
            if (seen.insert(o.get()).second) fresh.push_back(o.get());
        if (fresh.empty()) break;
        tearDown(fresh);
    }
    std::unordered_set<const GameObject*> gone;
    for (auto& o : scene.objects_)
        gone.insert(o.get());
    for (auto& c : components_)
        if (c && gone.count(c->owner_)) c = nullptr;
    needsCompact_ = true;
    for (auto& o : scene.objects_)
        o->markDestroyed();
    // Children are freed with the scene; unhook cross links first.
    for (auto& o : scene.objects_)
        o->transform().clearLinks();
    batchCreated_.erase(std::remove_if(batchCreated_.begin(), batchCreated_.end(),
                                       [&](GameObject* o) { return gone.count(o) > 0; }),
                        batchCreated_.end());
    scene.objects_.clear();
    compact();
}

void World::discardScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    Scene* s = scene.get();
    batchCreated_.erase(std::remove_if(batchCreated_.begin(), batchCreated_.end(),
                                       [s](GameObject* o) { return o->scene_ == s; }),
                        batchCreated_.end());
    freeScene(*scene);
}

// Hands the objects over without running hooks or changing their activity, and their addresses
// stay the same. into must not be null, and the emptied source scene ends with this call.
void World::absorb(std::unique_ptr<Scene> from, Scene* into) {
    for (auto& o : from->objects_) {
        o->scene_ = into;
        into->objects_.push_back(std::move(o));
    }
    from->objects_.clear();
}

void World::unloadAll() {
    callSubsystems(Phase::SceneUnloading, [&](Subsystem& s) { s.sceneUnloading(*active_); });
    // The persistent objects' hooks may create objects in the active scene: free it last.
    freeScene(*persistent_);
    freeScene(*active_);
    active_ = std::make_unique<Scene>();
    // Cleared after the scenes, so that calls, sequences, removals and loads requested by the
    // teardown hooks are dropped as well.
    delayed_.clear();
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    destroys_.clear();
    batchCreated_.clear();
    batchDepth_ = 0;
    hasPendingLoad_ = false;
    inFrame_ = false;
    loading_ = false;
    quit_ = false;
    fixedAccumulator_ = 0;
#ifndef NDEBUG
    for (Listing& l : lists_)
        assert(l.items.empty() && "a freed component is still on a frame hook list");
#endif
    callSubsystems(Phase::ResetWorld, [](Subsystem& s) { s.resetWorld(); });
    releaseFreedMemory();
}

}  // namespace dig
