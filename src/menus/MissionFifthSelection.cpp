/*
 * Supplies mission 5's picker data; if "TankSelection" is not in the build, the picker loads the
 * "Enemies" scene directly.
 */
#include "menus/MissionFifthSelection.h"

#include "state/menu_flags.h"
#include "state/progress_keys.h"

namespace dig {

const MissionPicker::Setup MissionFifthSelection::kSetup = {
    keys::Enemy1,
    4,
    "Open enemy1 Level: ",
    {"Enemies1", "Enemies2", "Enemies3", "Enemies4"},
    2,
    "TankSelection",
    &MissionFifthSelectionState::CombatLevel};

}  // namespace dig
