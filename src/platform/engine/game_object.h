// Scene objects: a name, a tag, shown/hidden, a transform (always the first component) and
// further components. Objects belong to a scene; their hierarchy lives in the transforms.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace dig {

class Scene;
class Transform;
class TypeInfo;
struct TemplateRef;

class GameObject : public Object {
  public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool shown);
    bool compareTag(const std::string& t) const { return tag == t; }
    // For loaders: shown/hidden as set in a file, before the object first wakes.
    void initActiveSelf(bool shown) { activeSelf_ = shown; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->isDestroyed()) out.push_back(t);
        return out;
    }
    // Searches this object and then its descendants (depth first, child order).
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const {
        if (includeHidden || activeInHierarchy())
            if (T* t = getComponent<T>()) return t;
        for (GameObject* child : childObjects())
            if (T* t = child->getComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeHidden);
        return out;
    }
    template <class T>
    T* addComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        attach(std::move(c), typeInfoFor<T>(), frameHooksOf<T>());
        return raw;
    }
    Component* addComponent(const TypeInfo& type);  // by registered type (scene loader)
    Component* getComponent(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Path from the scene root, "Canvas/Hud/TimeText".
    std::string path() const;
    std::vector<GameObject*> childObjects() const;

    // Look-ups over the loaded scenes, active objects only (names may be paths "A/B").
    static GameObject* find(const std::string& nameOrPath);
    static GameObject* findWithTag(const std::string& tag);
    static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);

  private:
    friend class World;
    friend class Transform;
    template <class T>
    static const TypeInfo* typeInfoFor();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeHidden) const {
        if (includeHidden || activeInHierarchy())
            for (T* t : getComponents<T>())
                out.push_back(t);
        for (GameObject* child : childObjects())
            child->collectInChildren<T>(out, includeHidden);
    }
    void attach(std::unique_ptr<Component> c, const TypeInfo* type, uint8_t frameHooks);
    void refreshActive(bool parentActive);

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

// Creation and removal (world.cpp).
GameObject* createObject(const std::string& name);
GameObject* instantiate(const TemplateRef& templ, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(const TemplateRef& templ);
GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation);
void destroy(GameObject* obj, float delaySeconds = 0);
void destroy(Component* c);
void dontDestroyOnLoad(GameObject* obj);

}  // namespace dig

#include "platform/engine/reflection_slot.h"

template <class T>
const dig::TypeInfo* dig::GameObject::typeInfoFor() {
    return dig::typeSlot<T>();
}
