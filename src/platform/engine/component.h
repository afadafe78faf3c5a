// Components: the behaviour attached to scene objects. The world calls the lifecycle hooks
// in this order: awake (once, when the object is first active), onEnable, start (before the
// object's first frame, in the frame after creation), then each frame fixedUpdate (per
// physics step) / update / lateUpdate / onGUI, and onDisable, onDestroy at the end.
// Only enabled components of active objects receive them.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/value.h"

namespace dig {

class GameObject;
class Transform;
class TypeInfo;
class Collider;
struct Collision;

// The hooks the frame walks call, as bits: the world keeps one list per hook of the components
// whose class implements it, so that a frame only visits those that do something there.
enum FrameHook : uint8_t {
    kHookStart = 1,
    kHookFixedUpdate = 2,
    kHookUpdate = 4,
    kHookLateUpdate = 8,
    kHookGui = 16,
    kAllFrameHooks = 31,
};

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;  // the object's name

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // For loaders: enabled as set in a file, before the component first wakes.
    void initEnabled(bool on) { enabled_ = on; }
    const TypeInfo* type() const { return type_; }
    // The frame hooks this component's class implements (FrameHook bits).
    uint8_t frameHooks() const { return frameHooks_; }

    // Delayed calls by operation name, counted in game time; they survive hiding the
    // object and are dropped when it is destroyed or its scene unloads.
    void invoke(const std::string& operation, float delaySeconds);
    void invokeRepeating(const std::string& operation, float delaySeconds, float rateSeconds);
    void cancelInvoke();
    void cancelInvoke(const std::string& operation);
    bool isInvoking(const std::string& operation) const;

    // Timed sequences (see routine.h). The first step runs inside this call.
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Physics notifications with the other object's collider.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

  private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t serial_ = 0;                  // attach order: the order every walk keeps
    uint8_t frameHooks_ = kAllFrameHooks;  // what the class implements
    uint8_t listed_ = 0;                   // the hook lists it is on now (FrameHook bits)
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable has run without a matching onDisable
};

// The frame hooks class T implements: a hook counts as implemented when T or a class between
// it and Component declares it (taking its address then names that class). A name that is
// overloaded or out of reach counts as implemented, so a hook is never lost.
template <class T>
constexpr uint8_t frameHooksOf() {
    using Plain = void (Component::*)();
    uint8_t bits = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::start), Plain>; })
        bits |= kHookStart;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::fixedUpdate), Plain>; })
        bits |= kHookFixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::update), Plain>; })
        bits |= kHookUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::lateUpdate), Plain>; })
        bits |= kHookLateUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onGUI), Plain>; })
        bits |= kHookGui;
    return bits;
}

}  // namespace dig
