// The excavator mission script. Its shared flags tell the level frame whether the arm
// controls are in use and hand the picking progress between the mission's steps.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace dig {

class GamePlay : public Component {
public:
    static Ref<GamePlay> instance;  // the excavator mission script of the current scene
    static bool pickedUp;  // the current marked point or cut is complete
    static bool pickingpaoitstart;  // the picking point is done; hazards are ignored from then on
    static bool ExcavatorOn;  // the arm controls are in use; the level frame shows their panel

    // Scenario access to the shared flags and their reset to program-start values.
    static void registerShared();
};

}  // namespace dig
