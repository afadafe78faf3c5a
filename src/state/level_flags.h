// The shared flags of the level layer: the level frame's results, the vehicle selections and
// the drill switches. The component classes inherit these structs, so the flags read as
// `GameSetup::isLevelFinish` and `VehicleStandardInput::Cutter`; code below the level layer
// reads them here. Names and defaults: state_module.cpp.
#pragma once

namespace dig {

// The level frame (`GameSetup`): the first result the mission scripts report wins.
struct GameSetupState {
    inline static int goalAchievedCount;
    inline static bool isLevelFinish;  // the task is done: pay and show success
    inline static bool isCrashed;      // the player's vehicle was destroyed
    inline static bool gameOver;       // the level has failed
    inline static bool pauseActive;    // the player has no control: briefing, pause or won
    inline static bool adShow;         // no result handled yet (the single-result latch)
};

// The drill switches of the vehicle input, obeyed by the drill and rock sequences.
struct VehicleStandardInputState {
    inline static bool Drilling;  // the drill is running
    inline static bool Cutter;    // the cutter is running
};

// The vehicle selection screen; the chosen vehicle is read by the level's cameras.
struct PlayerSelectionState {
    inline static int SelectCount;  // the vehicle shown and chosen, 0-based
};

// The tank selection screen.
struct TankSelectionState {
    inline static int TankSelectCount;  // the tank shown and chosen, 0-based
};

}  // namespace dig
