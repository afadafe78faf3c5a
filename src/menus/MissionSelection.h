// The mission selection screen. The chosen mission outlives the screen: the level frame
// unlocks the next mission from it and the cutscenes pick their story with it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace dig {

class MissionSelection : public Component {
  public:
    static int MissionSelect;  // the mission chosen last, counting from 1

    // Scenario access to the shared flags and their reset to program-start values.
    static void registerShared();
};

}  // namespace dig
