// Components: the behaviour attached to scene objects. The world calls the lifecycle hooks
// in this order: awake (once, when the object is first active), onEnable, start (before the
// object's first frame, in the frame after creation), then each frame fixedUpdate (per
// physics step) / update / lateUpdate / onGUI, and onDisable, onDestroy at the end.
// Only enabled components of active objects receive them.
#pragma once

#include <string>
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
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable has run without a matching onDisable
};

}  // namespace dig
