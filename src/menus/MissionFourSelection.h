// The level picker of mission 4, the truck and the excavator: 5 levels, "level16" to "level20",
// opened by "mission4". Its back button goes to the main menu (build position 1), its back key to
// the main menu.
#pragma once

#include "menus/MissionPicker.h"

namespace dig {

class MissionFourSelection : public MissionPicker {
  public:
    static const Setup kSetup;
    MissionFourSelection() : MissionPicker(kSetup) {}

    static void describe(TypeBuilder<MissionFourSelection>& t) { describePicker(t); }
};

}  // namespace dig
