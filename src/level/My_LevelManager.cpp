/*
 * Creates the chosen level's content when the scene starts and handles the intro's skip button.
 * `start` publishes the manager through `instance`, then reads the stored level index both to
 * decide on the button and to pick the template. The skip action is a plain function pointer
 * outside the class, so it is shared by every manager and outlives each of them.
 */
#include "level/My_LevelManager.h"

#include "level/level_intros.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/settings_store.h"
#include "state/progress_keys.h"

namespace dig {

Ref<My_LevelManager> My_LevelManager::instance;

namespace {
int levelOpen() {
    return SettingsStore::getInt(keys::LevelOpen);
}

void (*introSkip)() = nullptr;
}  // namespace

void My_LevelManager::setIntroSkip(void (*skip)()) {
    introSkip = skip;
}

void My_LevelManager::start() {
    instance = this;
    // Levels that open in the play view have nothing to skip.
    const LevelIntro* intro = levelIntro(levelOpen());
    if (intro && !intro->flight && skipbtn) skipbtn->setActive(false);
    for (int i = 0; i < kLevelCount; ++i) {
        // Comparing against the loop index bounds the setting: a value outside 0 to 11 matches no
        // pass, and nothing is placed.
        if (levelOpen() != i) continue;
        // The size test must come first, since it guards the indexing after it. A missing or empty
        // entry is logged and leaves `levelContent` as it was.
        if (i >= static_cast<int>(LevelPrefa.size()) ||
            LevelPrefa[static_cast<size_t>(i)].empty()) {
            Log::error("My_LevelManager: no level content for level " + std::to_string(i));
            break;
        }
        // Without a spawn transform the manager's own pose is used.
        Vec3 at = SpawnPositin ? SpawnPositin->position() : transform().position();
        Quat turn = SpawnPositin ? SpawnPositin->rotation() : transform().rotation();
        levelContent = instantiate(LevelPrefa[static_cast<size_t>(i)], at, turn);
        break;
    }
}

void My_LevelManager::SkipMe() {
    if (skipbtn) skipbtn->setActive(false);
    if (introSkip) introSkip();
}

void My_LevelManager::describe(TypeBuilder<My_LevelManager>& t) {
    t.field("LevelPrefa", &My_LevelManager::LevelPrefa);
    t.field("SpawnPositin", &My_LevelManager::SpawnPositin);
    t.field("skipbtn", &My_LevelManager::skipbtn);
    t.field("levelContent", &My_LevelManager::levelContent);
    t.op("SkipMe", &My_LevelManager::SkipMe);
}

}  // namespace dig
