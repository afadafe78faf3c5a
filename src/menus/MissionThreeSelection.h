// The level picker of mission 3, the crane: 5 levels, "level11" to "level15", opened by
// "mission3". Its back button goes to the main menu (build position 1), its back key to the main
// menu.
#pragma once

#include "menus/MissionPicker.h"

namespace dig {

class MissionThreeSelection : public MissionPicker {
  public:
    static const Setup kSetup;
    MissionThreeSelection() : MissionPicker(kSetup) {}

    static void describe(TypeBuilder<MissionThreeSelection>& t) { describePicker(t); }
};

}  // namespace dig
