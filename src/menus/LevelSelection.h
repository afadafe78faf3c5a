// The level selection screen.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace dig {

class LevelSelection : public Component {
  public:
    static int LevelSelect;  // the number of the gameplay scene the cutscenes load; nothing sets it

    // Scenario access to the shared flags and their reset to program-start values.
    static void registerShared();
};

}  // namespace dig
