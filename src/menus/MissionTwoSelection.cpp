/*
 * Supplies mission 2's picker data; with no via scene, levels enter through a built intro.
 */
#include "menus/MissionTwoSelection.h"

#include "state/progress_keys.h"

namespace dig {

const MissionPicker::Setup MissionTwoSelection::kSetup = {
    keys::Mission2,
    5,
    "Open mission2 Level: ",
    {"level6", "level7", "level8", "level9", "level10"},
    1};

}  // namespace dig
