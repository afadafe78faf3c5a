// The shared flags of the missions: how far the excavator's steps, the drill and rock
// sequences and the stone loading have come. The mission scripts inherit these structs
// (`GamePlay::ExcavatorOn`, `Slicer::reachCount`, ...); the level frame and the sibling
// missions read them here, so none of them depends on another mission's script.
// Names and defaults: state_module.cpp.
#pragma once

namespace dig {

// The excavator mission script (`GamePlay`).
struct GamePlayState {
    inline static bool pickedUp;           // the current marked point or cut is complete
    inline static bool pickingpaoitstart;  // the picking point is done; hazards are ignored
    inline static bool ExcavatorOn;  // the arm controls are in use; the frame shows their panel
};

// The drill sequence (`Slicer`).
struct SlicerState {
    inline static int reachCount;  // cuts completed in this level
    inline static bool isReached;  // the goal count has been reached
    inline static bool pickedUp;   // a cut is complete and its follow-up is still running
};

// The rock sequence (`Pingpong`), separate from the drill sequence's.
struct PingpongState {
    inline static int reachCount;  // breaks completed in this level
    inline static bool isReached;  // the goal count has been reached
    inline static bool pickedUp;   // a break is complete; progress is blocked while set
};

// The dump truck's parking task (`DumperParking`).
struct DumperParkingState {
    inline static bool pickedUp;  // the truck has parked in this level
};

// The excavator bucket's stone loading (`StonePicker`).
struct StonePickerState {
    inline static bool Empty;  // the bucket holds no stone
    inline static int i;       // next copy in DummyStones = stones released so far
};

// Where released stones landed (`StoneColloision`); also cleared when a level scene loads.
struct StoneColloisionState {
    inline static int faillevel;     // landings on the ground in this play
    inline static int Successlevel;  // landings in the truck or on the excavator's back
};

// The picture story before a mission's first level (`MissionStory`).
struct MissionStoryState {
    inline static bool GameStarted;  // the story has ended (played out or skipped)
    inline static bool fromIntro;    // the level was entered from the intro: its story is due
};

// The walkers' class-wide switch (`NavMeshMovement`).
struct NavMeshMovementState {
    inline static bool canMove;  // destinations are handed to the agents
};

}  // namespace dig
