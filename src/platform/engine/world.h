// The world runs the frame loop over the loaded scenes:
//
//   beginFrame -> starts -> physics steps (fixedUpdate, physics) -> UI routing -> update
//   -> delayed calls -> timed sequences -> lateUpdate -> cameras/animation -> onGUI
//   -> removals -> scene load -> input edges cleared
//
// Objects created during a frame start in the next one; removals and scene loads take effect
// at the end of the frame; things added while a phase walks are not visited by that walk.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/subsystem.h"

namespace dig {

class World {
  public:
    static World& get();

    void frame(float realDeltaSeconds);
    void addSubsystem(Subsystem* s);
    void removeSubsystem(Subsystem* s);
    // The order of the subsystems inside a phase: those named, in the order given, then any
    // others in the order they were added. src/modules.cpp declares it for the game.
    void setPhaseOrder(Phase p, std::vector<std::string> names);
    const std::vector<std::string>& phaseOrder(Phase p) const;
    // The subsystems a phase calls, first to last.
    const std::vector<Subsystem*>& phaseSubsystems(Phase p) const;
    Subsystem* subsystemNamed(const std::string& name) const;
    template <class S>
    S* subsystem() const {
        for (Subsystem* s : subsystems_)
            if (auto* t = dynamic_cast<S*>(s)) return t;
        return nullptr;
    }

    // Scenes.
    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    std::vector<Scene*> loadedScenes() const;
    void requestLoad(const std::string& name);  // deferred to the end of the frame
    // Loads at once (scenario runner, app start). False, with a logged reason, on failure.
    // Asked from inside a frame or another load, it waits like requestLoad and says true.
    bool loadNow(const std::string& name);
    void unloadAll();  // fresh state between scenarios
    // Frees a scene that never became active (a load that failed half way).
    void discardScene(std::unique_ptr<Scene> scene);
    // Moves every object of a scene built aside (a template copy) into another scene.
    void absorb(std::unique_ptr<Scene> from, Scene* into);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // Creation, used by the scene loader and instantiate().
    GameObject* create(const std::string& name, Scene* scene = nullptr);
    // While a batch is open, awake/onEnable wait until it closes (the loader wires fields
    // of a whole hierarchy before any of its components wakes).
    void beginBatch();
    void endBatch();
    void scheduleDestroy(GameObject* obj, float delaySeconds);
    void scheduleDestroy(Component* c);
    void moveToPersistent(GameObject* obj);
    void reparented(GameObject& obj);  // refresh scene membership and activity

    // Scheduling (see Component).
    void addDelayedCall(Component& c, const std::string& op, float delay, float repeat);
    void cancelDelayedCalls(Component& c, const std::string* op);
    bool hasDelayedCall(const Component& c, const std::string& op) const;
    RoutineHandle startRoutine(Component& c, Routine r);
    void stopRoutines(Component& c);

    // Hooks the object model calls.
    void componentAttached(Component& c);
    void activeChanged(GameObject& obj, bool nowActive);
    void componentEnabledChanged(Component& c);

    size_t objectCount() const;
    size_t componentCount() const { return components_.size(); }

  private:
    World();
    struct DelayedCall;
    struct RunningRoutine;
    struct PendingDestroy;

    template <class Fn>
    void callSubsystems(Phase p, Fn&& fn);
    void arrangePhases();
    void runStarts();
    void runFixedSteps();
    // One list per frame hook, in attach order. A component is on the start list while it
    // waits for its start (awake, enabled, shown, not started) and on the list of each
    // per-frame hook its class implements while it receives it (started, enabled, shown).
    enum HookList : uint8_t { kStartList, kFixedList, kUpdateList, kLateList, kGuiList };
    static constexpr size_t kHookLists = 5;
    struct Listing {
        std::vector<Component*> items;  // by serial
        uint64_t version = 0;           // changed by every insert and erase
    };
    uint8_t wantedLists(const Component& c) const;
    void relist(Component& c);  // after anything that may change what c receives
    void relistObject(GameObject& obj);
    template <class Fn>
    void walk(HookList list, Fn&& fn);
#ifndef NDEBUG
    void checkLists() const;
#endif
    void fireDelayedCalls();
    void resumeRoutines();
    void processDestroys();
    void applyPendingLoad();
    void destroyNow(GameObject* obj);
    void tearDown(const std::vector<GameObject*>& objs);
    static constexpr int kTearDownPasses = 8;
    void destroyComponentNow(Component* c);
    void wake(GameObject& obj);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    bool swapInScene(std::unique_ptr<Scene> next);
    void freeScene(Scene& scene);
    void compact();
    void settleActivity(const std::vector<GameObject*>& created);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Subsystem*> subsystems_;  // in the order added
    std::array<std::vector<std::string>, kPhaseCount> phaseOrder_;
    std::array<std::vector<Subsystem*>, kPhaseCount> phaseRuns_;  // call order per phase
    std::vector<Component*> components_;  // every live component, attach order
    std::array<Listing, kHookLists> lists_;
    uint64_t nextSerial_ = 1;
    std::vector<std::unique_ptr<DelayedCall>> delayed_;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::vector<PendingDestroy> destroys_;
    std::vector<GameObject*> batchCreated_;
    int batchDepth_ = 0;
    bool needsCompact_ = false;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
    bool inFrame_ = false;  // a frame's walks are running
    bool loading_ = false;  // a scene is being built or swapped in
    bool quit_ = false;
    double fixedAccumulator_ = 0;
};

}  // namespace dig
