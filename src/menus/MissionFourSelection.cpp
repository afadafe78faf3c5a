/*
 * Supplies mission 4's picker data; with no via scene, levels enter through a built intro.
 */
#include "menus/MissionFourSelection.h"

#include "state/progress_keys.h"

namespace dig {

const MissionPicker::Setup MissionFourSelection::kSetup = {
    keys::Mission4,
    5,
    "Open Truck1 Level: ",
    {"level16", "level17", "level18", "level19", "level20"},
    1};

}  // namespace dig
