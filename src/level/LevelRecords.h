// Best times and medals: each level keeps the player's fastest finish and the best medal won
// there, in the saved progress under "BestTime." + the level's name (milliseconds, 0 for
// none) and "Medal." + its name (0 none, 1 bronze, 2 silver, 3 gold). A level's name is its
// scene's, and for mission 1, whose twelve levels share the scene "level0", the scene's and
// the level's index ("level0_3"). A slower finish never lowers either of them.
#pragma once

#include <string>

namespace dig {

class GameObject;

namespace records {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// The finish times in seconds that win each medal; a finish exactly on a limit wins it.
struct MedalTimes {
    float gold = 0;
    float silver = 0;
    float bronze = 0;
};

struct Record {
    int bestMs = 0;  // 0: never finished
    Medal medal = Medal::None;
};

// What one finish did to the level's record.
struct Outcome {
    int timeMs = 0;
    Medal earned = Medal::None;  // by this finish
    bool newBest = false;        // faster than every earlier finish (the first one is too)
    Record before;
    Record after;
};

// The times a level gives: its own where they are set (above 0), else the default share of
// its time limit (gold within half of it, silver within three quarters, bronze within all of
// it). Out-of-order limits are raised so that gold <= silver <= bronze (one error line).
MedalTimes medalTimes(float gold, float silver, float bronze, float timeLimit);

Medal medalFor(float seconds, const MedalTimes& times);

std::string levelName(const std::string& scene, int levelOpen);

Record read(const std::string& level);
// Keeps the finish in the saved progress and says what it changed.
Outcome submit(const std::string& level, float seconds, const MedalTimes& times);
// Forgets every level's record (resetting the progress). The names of the levels with a
// record are kept in the text key "RecordLevels", one per line, since the store cannot list
// its keys.
void clearAll();

// "0:42.3": minutes, seconds and tenths (rounded to the nearest tenth).
std::string clockText(int ms);
const char* medalName(Medal m);  // "GOLD", "SILVER", "BRONZE", ""

// Shows a medal picture (content/templates/ui/medal.json): hidden for None, else its disc in
// the medal's colour and its letter.
void showMedal(GameObject* medal, Medal m);

}  // namespace records
}  // namespace dig
