// The level picker of mission 2, the dump truck: 5 levels, "level6" to "level10", opened by
// "mission2". Its back button goes to the main menu (build position 1), its back key to the main
// menu.
#pragma once

#include "menus/MissionPicker.h"

namespace dig {

class MissionTwoSelection : public MissionPicker {
  public:
    static const Setup kSetup;
    MissionTwoSelection() : MissionPicker(kSetup) {}

    static void describe(TypeBuilder<MissionTwoSelection>& t) { describePicker(t); }
};

}  // namespace dig
