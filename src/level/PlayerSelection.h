// The vehicle selection screen. The chosen vehicle is read by the level's cameras.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace dig {

class PlayerSelection : public Component {
  public:
    static int SelectCount;  // the vehicle shown and chosen on the vehicle selection, 0-based

    // Scenario access to the shared flags and their reset to program-start values.
    static void registerShared();
};

}  // namespace dig
