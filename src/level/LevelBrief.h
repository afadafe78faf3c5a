// The brief of one level, on the root of its content: the time limit and the mission
// statement that the player reads before pressing PLAY, and the instruction line shown when
// the level starts. Placed with the content (the level content manager creates it at the
// start of the scene), it hands them to the scene's level controller ("MainCamera") at once,
// so the statement is right from the first picture and the clock starts from this limit.
// A field left empty (0 or "") keeps what the scene gave.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class LevelBrief : public Component {
  public:
    float maxTime = 0;        // seconds on the clock
    std::string statement;    // the mission statement's body text
    std::string instruction;  // the instruction line ("Drive to the yellow ring")
    float goldTime = 0;       // finish times in seconds that win the medals
    float silverTime = 0;
    float bronzeTime = 0;

    void awake() override;
    // Hands the brief to the level controller; false when the scene has none.
    bool apply();

    static void describe(TypeBuilder<LevelBrief>& t);
};

}  // namespace dig
