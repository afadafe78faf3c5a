/*
 * Registers the engine's own component types and supplies the free functions that create, copy and
 * remove objects. Transform is described through getter and setter pairs, so a value written by
 * name goes through the same setters that code calls. Creation is passed on to the world or the
 * scene loader, and removal is only scheduled with the world. State kept outside the scenes gets
 * its reset functions here too.
 */
#include "platform/engine/app_focus.h"
#include "platform/engine/camera.h"
#include "platform/engine/demo_beacon.h"
#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/engine/player_notice.h"
#include "platform/engine/player_settings.h"
#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace dig {

void registerEngineModule() {
    TypeInfo& t = Registry::registerComponent<Transform>("Transform", false);
    // The builder wraps the entry that registration just returned, so the properties below are
    // added to that same entry.
    TypeBuilder<Transform> b(t);
    b.property<Vec3>(
        "position", [](Transform& x) { return x.position(); },
        [](Transform& x, const Vec3& v) { x.setPosition(v); });
    b.property<Vec3>(
        "localPosition", [](Transform& x) { return x.localPosition(); },
        [](Transform& x, const Vec3& v) { x.setLocalPosition(v); });
    b.property<Vec3>(
        "eulerAngles", [](Transform& x) { return x.eulerAngles(); },
        [](Transform& x, const Vec3& v) { x.setEulerAngles(v); });
    b.property<Vec3>(
        "localEulerAngles", [](Transform& x) { return x.localEulerAngles(); },
        [](Transform& x, const Vec3& v) { x.setLocalEulerAngles(v); });
    b.property<Vec3>(
        "localScale", [](Transform& x) { return x.localScale(); },
        [](Transform& x, const Vec3& v) { x.setLocalScale(v); });
    Registry::registerComponent<Camera>("Camera");
    DemoBeacon::registerDemo();
    ResetRegistry::add("PlayerNotice", [] { PlayerNotice::clear(); });
    ResetRegistry::add("PlayerSettings", [] { PlayerSettings::reset(); });
    ResetRegistry::add("AppFocus", [] { AppFocus::reset(); });
}

GameObject* createObject(const std::string& name) {
    return World::get().create(name);
}

// Returns null when the loader cannot make the copy, after logging the template's name with the
// loader's reason; callers must be ready for that null.
GameObject* instantiate(const TemplateRef& templ, Vec3 position, Quat rotation, Transform* parent) {
    std::string error;
    GameObject* o = SceneLoader::instantiate(templ.name, position, rotation, parent, error);
    if (!o) Log::error("Instantiate " + templ.name + ": " + error);
    return o;
}

GameObject* instantiate(const TemplateRef& templ) {
    return instantiate(templ, Vec3{}, Quat{}, nullptr);
}

// Copies a live object rather than a template, and unlike the template form writes no error line
// here when the result is null.
GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    return SceneLoader::clone(original, position, rotation);
}

void destroy(GameObject* obj, float delay) {
    World::get().scheduleDestroy(obj, delay);
}
void destroy(Component* c) {
    World::get().scheduleDestroy(c);
}
void dontDestroyOnLoad(GameObject* obj) {
    World::get().moveToPersistent(obj);
}

}  // namespace dig
