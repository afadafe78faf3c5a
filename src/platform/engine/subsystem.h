// Engine services (physics, UI routing, animation, audio, renderer) plug into the frame loop
// through this interface, so that the core knows none of their libraries.
#pragma once

namespace dig {

class GameObject;
class Scene;

class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual const char* subsystemName() const = 0;
    virtual void beginFrame() {}             // before starts and physics steps
    virtual void fixedStep(float /*dt*/) {}  // after the components' fixedUpdate of a step
    virtual void beforeUpdate() {}           // UI event routing
    virtual void afterLateUpdate() {}        // cameras, animation sampling, audio
    virtual void guiPass() {}                // after the components' onGUI
    virtual void endFrame() {}               // input edges are cleared here
    virtual void sceneUnloading(Scene& /*scene*/) {}
    virtual void sceneLoaded(Scene& /*scene*/) {}
    virtual void resetWorld() {}  // fresh process state between scenarios
};

}  // namespace dig
