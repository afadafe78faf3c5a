/*
 * Collects the level's enemies once at start, then counts the destroyed ones on every update and
 * declares the win when none is left. The counts and the finish go to the level controller through
 * `GameSetup`, partly as static values and partly on the instance found on the main camera.
 * Enemies that appear after start are not counted.
 */
#include "missions/combat/CombatGoal.h"

#include "level/GameSetup.h"
#include "missions/combat/EnemyHealth.h"
#include "missions/combat/PlayerHealth.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"

namespace dig {

namespace {
GameSetup* levelController() {
    GameObject* cam = GameObject::find("MainCamera");
    return cam ? cam->getComponent<GameSetup>() : nullptr;
}

bool playerAlive() {
    GameObject* tank = GameObject::find("PlayerTank");
    auto* health = tank ? tank->getComponent<PlayerHealth>() : nullptr;
    // A missing tank or health component counts as alive, so a scene without them can still be
    // won.
    return !health || !health->playerDead;
}
}  // namespace

void CombatGoal::start() {
    enemies_.clear();
    for (GameObject* o : GameObject::findGameObjectsWithTag(enemyTag))
        if (auto* e = o->getComponent<EnemyHealth>()) enemies_.emplace_back(e);
    enemyCount = static_cast<int>(enemies_.size());
    if (enemyCount == 0)
        Log::error("CombatGoal: no enemy tagged \"" + enemyTag + "\" in this scene");
    // The goal's total comes from the enemies found, replacing the value the controller had.
    if (GameSetup* setup = levelController()) setup->maxGoalCount = enemyCount;
}

void CombatGoal::update() {
    int down = 0;
    for (const Ref<EnemyHealth>& e : enemies_)
        if (!e || e->destroyed) ++down;  // a removed enemy counts as destroyed
    destroyedCount = down;
    GameSetup::goalAchievedCount = down;
    if (Text* t = statusText.get())
        t->text = finished ? "ALL ENEMIES DESTROYED"
                           : "ENEMIES LEFT: " + std::to_string(enemyCount - down);
    // With no enemies, 0 down of 0 would pass as a win at once, hence the separate test for zero.
    // `finished` lets the win happen only once. While the player is dead the win is held back, and
    // the test runs again at the next update.
    if (finished || enemyCount == 0 || down < enemyCount || !playerAlive()) return;
    // The label was written above, so it shows the win text from the next update on.
    finished = true;
    Log::debug("All enemies destroyed");
    if (GameSetup* setup = levelController()) setup->ClearUI();
    GameSetup::isLevelFinish = true;
}

void CombatGoal::describe(TypeBuilder<CombatGoal>& t) {
    t.field("enemyTag", &CombatGoal::enemyTag)
        .field("statusText", &CombatGoal::statusText)
        .field("enemyCount", &CombatGoal::enemyCount)
        .field("destroyedCount", &CombatGoal::destroyedCount)
        .field("finished", &CombatGoal::finished);
}

}  // namespace dig
