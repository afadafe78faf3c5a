// Engine services (physics, UI routing, animation, audio, renderer) plug into the frame loop
// through this interface, so that the core knows none of their libraries.
//
// Inside each phase the subsystems run in the order that src/modules.cpp declares for it
// (World::setPhaseOrder), not in the order the modules happen to register them.
#pragma once

namespace dig {

class GameObject;
class Scene;

// The points at which the world calls its subsystems, in frame order; the last three come
// with scene loads and resets.
enum class Phase {
    BeginFrame,
    FixedStep,
    BeforeUpdate,
    AfterLateUpdate,
    GuiPass,
    EndFrame,
    SceneUnloading,
    SceneLoaded,
    ResetWorld,
};
constexpr int kPhaseCount = 9;
const char* phaseName(Phase p);  // "beginFrame", "fixedStep", ... as the hooks are named

class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual const char* subsystemName() const = 0;
    virtual void beginFrame() { noHook(Phase::BeginFrame); }  // before starts and physics steps
    // After the components' fixedUpdate of a step.
    virtual void fixedStep(float /*dt*/) { noHook(Phase::FixedStep); }
    virtual void beforeUpdate() { noHook(Phase::BeforeUpdate); }        // UI event routing
    virtual void afterLateUpdate() { noHook(Phase::AfterLateUpdate); }  // cameras, animation
    virtual void guiPass() { noHook(Phase::GuiPass); }                  // after the onGUI walk
    virtual void endFrame() { noHook(Phase::EndFrame); }  // input edges are cleared here
    virtual void sceneUnloading(Scene& /*scene*/) { noHook(Phase::SceneUnloading); }
    virtual void sceneLoaded(Scene& /*scene*/) { noHook(Phase::SceneLoaded); }
    virtual void resetWorld() { noHook(Phase::ResetWorld); }  // fresh state between scenarios

    // False once the subsystem's hook for the phase has been called and was the empty one
    // above, i.e. the subsystem does nothing there (the order test reads this).
    bool takesPart(Phase p) const { return (emptyHooks_ & bit(p)) == 0; }

  private:
    static unsigned bit(Phase p) { return 1u << static_cast<unsigned>(p); }
    void noHook(Phase p) { emptyHooks_ |= bit(p); }
    unsigned emptyHooks_ = 0;
};

}  // namespace dig
