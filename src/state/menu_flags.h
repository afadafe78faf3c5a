// The shared flags of the menus: choices that outlive their screen. The menu classes inherit
// these structs (`MissionSelection::MissionSelect`); the level frame reads them here.
// Names and defaults: state_module.cpp.
#pragma once

namespace dig {

// The main menu: set when PLAY is pressed; nothing reads it yet.
struct MainMenuState {
    inline static bool isBackToMainMenu;  // the player has pressed PLAY in this run
};

// The mission selection: the level frame unlocks the next mission from it and the cutscenes
// pick their story with it.
struct MissionSelectionState {
    inline static int MissionSelect;  // the mission chosen last, counting from 1
};

// The level selection.
struct LevelSelectionState {
    inline static int LevelSelect;  // the gameplay scene the cutscenes load; nothing sets it
};

}  // namespace dig
