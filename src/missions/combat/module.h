#pragma once
namespace dig {
void registerCombatModule();  // aiming, guns, shells, health and the combat levels' goal
}
