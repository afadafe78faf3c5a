// The saved progress: every key the game keeps in the settings store, spelled exactly as the
// store holds it (keys are case-sensitive). A key that was never written reads as 0 (the text
// key "GameId" as the empty text), so a fresh install needs no set-up beyond the first-run
// coins of the main menu.
#pragma once

namespace dig::keys {

inline constexpr char InitialState[] = "InitialState";  // 1 once the first run was set up
inline constexpr char CashPref[] = "CashPref";          // coin balance; may go negative
inline constexpr char LevelOpen[] = "LevelOpen";        // level index played next, from 0
inline constexpr char Locks[] = "locks";                // highest unlocked level index
inline constexpr char MissionOpen[] = "MissionOpen";    // missions 1..MissionOpen selectable
inline constexpr char Mission2[] = "mission2";          // unlocked levels of the dump-truck picker
inline constexpr char Mission3[] = "mission3";          // ... of the crane picker
inline constexpr char Mission4[] = "mission4";          // ... of the truck-and-excavator picker
inline constexpr char Enemy1[] = "enemy1";              // ... of the combat picker
inline constexpr char CurrentLevel[] = "currentlevel";  // last LevelChange button index
inline constexpr char Tank1Buy[] = "Tank1Buy";          // vehicle 1 owned (free, no reader)
inline constexpr char Tank2Buy[] = "Tank2Buy";          // vehicle 2 owned
inline constexpr char Tank3Buy[] = "Tank3Buy";          // vehicle 3 owned
inline constexpr char Gun4[] = "Gun4";                  // gun 4 owned
inline constexpr char Gun5[] = "Gun5";                  // gun 5 owned
inline constexpr char TankSelected[] = "TankSelected";  // gun picked on the gun selection
inline constexpr char AdsRemoved[] = "AdsRemoved";      // 1 after trading diamonds for no ads
inline constexpr char Diamonds[] = "Diamonds";          // premium balance
inline constexpr char Coins[] = "Coins";                // reward wheel coins (not CashPref)
inline constexpr char Gems[] = "Gems";                  // reward wheel gems
inline constexpr char FirstTime[] = "first_time";       // the reward wheel has started once
inline constexpr char ConsentAd[] = "ConsentAd";        // privacy answer: 1 accepted
inline constexpr char ConsentValue[] = "ConsentValue";  // read by the analytics facade only
inline constexpr char GameId[] = "GameId";  // text: prefix of the packaged consent files

// Per level (level/LevelRecords.h): "BestTime." + level (milliseconds) and "Medal." + level
// (0 to 3), e.g. "BestTime.level0_3", "Medal.level6".

// Every integer key, for tools and tests that walk the whole data model.
inline constexpr const char* kIntKeys[] = {
    InitialState, CashPref, LevelOpen, Locks,        MissionOpen, Mission2,
    Mission3,     Mission4, Enemy1,    CurrentLevel, Tank1Buy,    Tank2Buy,
    Tank3Buy,     Gun4,     Gun5,      TankSelected, AdsRemoved,  Diamonds,
    Coins,        Gems,     FirstTime, ConsentAd,    ConsentValue};

}  // namespace dig::keys
