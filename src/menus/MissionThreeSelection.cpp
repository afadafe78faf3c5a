/*
 * Supplies mission 3's picker data; with no via scene, its levels enter through a built intro.
 */
#include "menus/MissionThreeSelection.h"

#include "state/progress_keys.h"

namespace dig {

const MissionPicker::Setup MissionThreeSelection::kSetup = {
    keys::Mission3,
    5,
    "Open mission3 Level: ",
    {"level11", "level12", "level13", "level14", "level15"},
    1};

}  // namespace dig
