/*
 * Ties the combat component types to the names the registry knows them by, in one function that
 * must run before they are looked up by name.
 */
#include "missions/combat/Bullet.h"
#include "missions/combat/CombatGoal.h"
#include "missions/combat/EnemyGun.h"
#include "missions/combat/EnemyHealth.h"
#include "missions/combat/PlayerFiring.h"
#include "missions/combat/PlayerHealth.h"
#include "missions/combat/ShellImpact.h"
#include "missions/combat/TankChoice.h"
#include "missions/combat/TouchScreenController.h"
#include "missions/combat/TurretAim.h"
#include "missions/combat/module.h"
#include "platform/engine/reflection.h"

namespace dig {

void registerCombatModule() {
    // The type and its name are passed separately and the compiler does not compare them, so
    // renaming a class leaves its registered name as it was. A new component needs its own call
    // here and its header included above.
    Registry::registerComponent<TouchScreenController>("TouchScreenController");
    Registry::registerComponent<PlayerFiring>("PlayerFiring");
    Registry::registerComponent<Bullet>("Bullet");
    Registry::registerComponent<PlayerHealth>("PlayerHealth");
    Registry::registerComponent<ShellImpact>("ShellImpact");
    Registry::registerComponent<EnemyHealth>("EnemyHealth");
    Registry::registerComponent<EnemyGun>("EnemyGun");
    Registry::registerComponent<TurretAim>("TurretAim");
    Registry::registerComponent<CombatGoal>("CombatGoal");
    Registry::registerComponent<TankChoice>("TankChoice");
}

}  // namespace dig
