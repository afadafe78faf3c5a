#include "level/My_LevelManager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reset_registry.h"
#include "platform/store/settings_store.h"
#include "state/progress_keys.h"

namespace dig {

Ref<My_LevelManager> My_LevelManager::instance = nullptr;

namespace {
int levelOpen() {
    return SettingsStore::getInt(keys::LevelOpen);
}

// The excavator mission script of the scene, reached by its shared field so that the level
// frame does not depend on the missions.
Component* missionScript() {
    const StaticFieldInfo* f = Registry::findStatic("GamePlay", "instance");
    if (!f) return nullptr;
    Value v = f->get();
    return v.is<Component*>() ? v.as<Component*>() : nullptr;
}
}  // namespace

void My_LevelManager::start() {
    instance = this;
    // Levels whose intro is short or absent have nothing to skip.
    for (int hidden : {4, 5, 10, 11})
        if (levelOpen() == hidden) {
            if (skipbtn) skipbtn->setActive(false);
            break;
        }
    for (int i = 0; i < kLevelCount; ++i) {
        if (levelOpen() != i) continue;
        if (i >= static_cast<int>(LevelPrefa.size()) ||
            LevelPrefa[static_cast<size_t>(i)].empty()) {
            Log::error("My_LevelManager: no level content for level " + std::to_string(i));
            break;
        }
        Vec3 at = SpawnPositin ? SpawnPositin->position() : transform().position();
        Quat turn = SpawnPositin ? SpawnPositin->rotation() : transform().rotation();
        levelContent = instantiate(LevelPrefa[static_cast<size_t>(i)], at, turn);
        break;
    }
}

void My_LevelManager::SkipMe() {
    if (skipbtn) skipbtn->setActive(false);
    if (Component* mission = missionScript()) {
        std::string error;
        if (!Registry::invoke(*mission, "DestActive", {}, &error)) Log::error("SkipMe: " + error);
    }
}

void My_LevelManager::describe(TypeBuilder<My_LevelManager>& t) {
    t.field("LevelPrefa", &My_LevelManager::LevelPrefa);
    t.field("SpawnPositin", &My_LevelManager::SpawnPositin);
    t.field("skipbtn", &My_LevelManager::skipbtn);
    t.field("levelContent", &My_LevelManager::levelContent);
    t.op("SkipMe", &My_LevelManager::SkipMe);
}

void My_LevelManager::registerShared() {
    Registry::staticField("My_LevelManager", "instance", &My_LevelManager::instance);
    ResetRegistry::add("My_LevelManager", [] { instance = nullptr; });
}

}  // namespace dig
