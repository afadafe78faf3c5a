// The level picker of mission 5, the tank battles: 4 levels, "Enemies1" to "Enemies4", opened by
// "enemy1". A level chosen goes through the tank shop and the gun shop ("TankSelection",
// "GunSelection"), which then load it (`MissionFifthSelection.CombatLevel`). Its back button
// goes to the mission selection (build position 2), its back key to the main menu.
#pragma once

#include "menus/MissionPicker.h"

namespace dig {

class MissionFifthSelection : public MissionPicker {
  public:
    static const Setup kSetup;
    MissionFifthSelection() : MissionPicker(kSetup) {}

    static void describe(TypeBuilder<MissionFifthSelection>& t) { describePicker(t); }
};

}  // namespace dig
