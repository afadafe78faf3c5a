/*
 * Attaches components to objects, works out which objects are really shown, and finds objects by
 * name, path or tag. An object's own flag and its parent's state combine into activeInHierarchy_,
 * which is pushed down the transform tree on a change and which the static look-ups then test. The
 * look-ups go through the loaded scenes in order and skip destroyed objects.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace dig {

GameObject::~GameObject() = default;

// The owner, type and transform are all set before the world is told, so whatever it runs in
// answer sees a complete component. The first Transform attached stays the object's transform; a
// later one does not replace it.
void GameObject::attach(std::unique_ptr<Component> c, const TypeInfo* type, uint8_t frameHooks) {
    c->owner_ = this;
    c->type_ = type;
    c->frameHooks_ = frameHooks;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (auto* t = dynamic_cast<Transform*>(raw); t && !transform_) transform_ = t;
    World::get().componentAttached(*raw);
}

Component* GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto c = type.create();
    Component* raw = c.get();
    attach(std::move(c), &type, type.frameHooks);
    return raw;
}

// Follows the chain of base types, so asking for a base type's name also finds a component derived
// from it.
Component* GameObject::getComponent(const std::string& typeName) const {
    for (auto& c : components_) {
        if (c->isDestroyed()) continue;
        for (const TypeInfo* t = c->type(); t; t = t->base)
            if (t->name == typeName) return c.get();
    }
    return nullptr;
}

// Under a hidden parent only the object's own flag changes; it appears once the parent is shown
// and refreshes its children.
void GameObject::setActive(bool shown) {
    if (activeSelf_ == shown) return;
    activeSelf_ = shown;
    Transform* p = transform_ ? transform_->parent() : nullptr;
    refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

// The new state is stored before the world hears of it, so hooks read the current value. Children
// come after their parent, and the member is read afresh for each child in case a hook changed it.
void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        World::get().activeChanged(*this, now);
    }
    if (!transform_) return;
    auto kids = transform_->children();  // hooks may re-parent
    for (Transform* c : kids)
        c->gameObject().refreshActive(activeInHierarchy_);
}

std::string GameObject::path() const {
    std::string p = name;
    for (Transform* t = transform_ ? transform_->parent() : nullptr; t; t = t->parent())
        p = t->gameObject().name + "/" + p;
    return p;
}

std::vector<GameObject*> GameObject::childObjects() const {
    std::vector<GameObject*> out;
    if (!transform_) return out;
    for (Transform* t : transform_->children())
        if (!t->gameObject().isDestroyed()) out.push_back(&t->gameObject());
    return out;
}

static bool pathMatches(const GameObject& o, const std::string& path) {
    return o.path() == path;
}

// A slash anywhere makes the text a full path from the root: "/Canvas/Hud" and "Canvas/Hud" match
// the same object, but "Hud/TimeText" does not find "Canvas/Hud/TimeText". A plain name matches at
// any depth, and the first match wins.
GameObject* GameObject::find(const std::string& nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string::npos;
    std::string p = nameOrPath;
    if (isPath && p[0] == '/') p = p.substr(1);
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (o->activeInHierarchy() && !o->isDestroyed() &&
                (isPath ? pathMatches(*o, p) : o->name == nameOrPath))
                return o.get();
    return nullptr;
}

GameObject* GameObject::findWithTag(const std::string& tag) {
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (o->tag == tag && o->activeInHierarchy() && !o->isDestroyed()) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (o->tag == tag && o->activeInHierarchy() && !o->isDestroyed())  // the tag first:
                out.push_back(o.get());  // most objects have none, and it is the cheap test
    return out;
}

}  // namespace dig
