/*
 * Finds objects inside a scene and answers questions about the scene list, while loads and
 * quitting are handed to World as requests. The list comes from scenes/build.json, read on first
 * need into one static record that the index, count and alias lookups share. A scene's build index
 * is its position in that list.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/content_files.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace dig {

// In creation order; destroyed objects can still be in objects_, so they are skipped. The pointers
// stay owned by the scene.
std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->isDestroyed() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

// "Canvas/Menu/Play" picks a root named "Canvas" and asks its transform for "Menu/Play". Without a
// slash the whole path is the root's name. Roots may share a name: when one lacks the child, or
// the match is hidden and includeHidden is false, the next is tried.
GameObject* Scene::findByPath(const std::string& path, bool includeHidden) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* r : rootObjects()) {
        if (r->name != head) continue;
        GameObject* found = r;
        if (slash != std::string::npos) {
            Transform* t = r->transform().find(path.substr(slash + 1));
            found = t ? &t->gameObject() : nullptr;
        }
        if (found && (includeHidden || found->activeInHierarchy())) return found;
    }
    return nullptr;
}

namespace {
struct BuildList {
    std::vector<std::string> names;
    std::map<std::string, std::string> aliases;  // another name -> a scene of the list
    std::string root;                            // the content folder the list was read from
    bool loaded = false;
};

// "aliases": {"other name": "scene of the list"}: a load of the other name loads that scene.
// An alias that is itself a scene of the list, or that leads to no scene of the list, would
// make a name mean two things or nothing: it is left out, with one line saying why.
void readAliases(const nlohmann::json& j, BuildList& b) {
    // On a const json, operator[] needs the key to exist; the caller tests for it first.
    const auto& a = j["aliases"];
    if (!a.is_object()) {
        Log::error("scenes/build.json: /aliases: expected {\"name\": \"scene\", ...}");
        return;
    }
    // Needs b.names already filled, since both alias checks search it.
    auto listed = [&](const std::string& n) {
        return std::find(b.names.begin(), b.names.end(), n) != b.names.end();
    };
    for (auto it = a.begin(); it != a.end(); ++it) {
        const std::string& alias = it.key();
        if (!it.value().is_string() || !listed(it.value().get<std::string>()))
            Log::error("scenes/build.json: /aliases/" + alias +
                       ": expected the name of a scene of the list");
        else if (listed(alias))
            Log::error("scenes/build.json: /aliases/" + alias + ": is a scene of the list itself");
        else
            b.aliases[alias] = it.value().get<std::string>();
    }
}

// The returned reference is to the static record, so a change of content root replaces the
// contents under anyone still holding buildList().
BuildList& buildListState() {
    static BuildList b;
    if (!b.loaded || b.root != ContentFiles::root()) {
        // Read again when the packaged files change place (tests use folders of their own).
        b = BuildList{};
        // Set before reading, so a missing or malformed file is reported once and leaves an empty
        // list, not read again until the root changes.
        b.loaded = true;
        b.root = ContentFiles::root();
        auto text = ContentFiles::read("scenes/build.json");
        if (!text) {
            Log::error("scenes/build.json: the scene list is missing");
        } else {
            // With exceptions off, bad JSON comes back as a discarded value. Entries that are not
            // strings are skipped and take no position: ["a", 5, "b"] puts "b" at 1.
            auto j = nlohmann::json::parse(*text, nullptr, false);
            if (j.is_discarded() || !j.is_object() || !j.contains("scenes") ||
                !j["scenes"].is_array())
                Log::error("scenes/build.json: expected {\"scenes\": [names...]}");
            else
                for (auto& n : j["scenes"])
                    if (n.is_string()) b.names.push_back(n.get<std::string>());
            if (!j.is_discarded() && j.is_object() && j.contains("aliases")) readAliases(j, b);
        }
    }
    return b;
}
}  // namespace

// The name goes on as given, with no alias or list lookup here.
void SceneManager::loadScene(const std::string& name) {
    World::get().requestLoad(name);
}

// With three scenes, 0 to 2 are accepted; anything else is logged and no load is requested.
void SceneManager::loadScene(int index) {
    auto& names = buildListState().names;
    if (index < 0 || index >= static_cast<int>(names.size())) {
        Log::error("LoadScene: build position " + std::to_string(index) +
                   " is not in the scene list (it has " + std::to_string(names.size()) +
                   " scenes)");
        return;
    }
    World::get().requestLoad(names[static_cast<size_t>(index)]);
}

Scene* SceneManager::activeScene() {
    return World::get().activeScene();
}
std::string SceneManager::activeSceneName() {
    Scene* s = activeScene();
    return s ? s->name : std::string();
}
int SceneManager::activeBuildIndex() {
    Scene* s = activeScene();
    return s ? s->buildIndex : -1;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(buildListState().names.size());
}
const std::vector<std::string>& SceneManager::buildList() {
    return buildListState().names;
}
// One lookup is enough, because an alias can only lead to a listed scene, never to another alias.
std::string SceneManager::sceneNameFor(const std::string& name) {
    auto& aliases = buildListState().aliases;
    auto it = aliases.find(name);
    return it == aliases.end() ? name : it->second;
}
// The first position wins if a name is listed twice. Aliases are not followed, so an alias gives
// -1 unless passed through sceneNameFor first.
int SceneManager::buildIndexOf(const std::string& name) {
    auto& names = buildListState().names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}
void SceneManager::quit() {
    Log::debug("Quit requested");
    World::get().requestQuit();
}
bool SceneManager::quitRequested() {
    return World::get().quitRequested();
}

}  // namespace dig
