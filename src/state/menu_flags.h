// The shared flags of the menus: choices that outlive their screen. The menu classes inherit
// these structs (`MissionSelection::MissionSelect`); the level frame reads them here.
// Names and defaults: state_module.cpp.
#pragma once

#include <string>

namespace dig {

// The main menu: set when PLAY is pressed; nothing reads it yet.
struct MainMenuState {
    inline static bool isBackToMainMenu;  // the player has pressed PLAY in this run
};

// The settings screen (main menu and pause dialog): while it is open the screen under it
// leaves the back key to it.
struct SettingsScreenState {
    inline static bool isOpen;  // the settings screen is shown
};

// The mission selection: the level frame unlocks the next mission from it and the cutscenes
// pick their story with it.
struct MissionSelectionState {
    inline static int MissionSelect;  // the mission chosen last, counting from 1
};

// The combat picker: the combat level chosen, which the tank and gun shops lead on to.
struct MissionFifthSelectionState {
    inline static int CombatLevel;  // 1 ... 4 for "Enemies1" ... "Enemies4"; 0: none chosen
};

// The level selection.
struct LevelSelectionState {
    // The number of the gameplay scene the intro loads ("level" + it): 0 after a level of the
    // first mission is chosen, 6 to 20 after a level of missions 2 to 4.
    inline static int LevelSelect;
};

// The first scene's consent flow.
struct AdsConsentFirstControllerState {
    inline static int firstcount;  // kept for the scene; no operation uses it
};

// The privacy text of the privacy screens, deciphered once per run.
struct Privacy_PolicyUITextState {
    inline static std::string result;  // the deciphered privacy text; empty until loaded
    inline static bool check;          // the load has been started in this run
};

// The privacy text as the splash loader keeps it.
struct PrivacyTextGetterState {
    inline static std::string privacy_Content;  // the deciphered privacy text
};

// The privacy panel: open, or closed less than 2 s of game time ago.
struct PrivacyPolicyHandlerState {
    inline static bool isPanelActive;
};

}  // namespace dig
