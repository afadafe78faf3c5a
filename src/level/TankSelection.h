// The tank selection screen.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace dig {

class TankSelection : public Component {
  public:
    static int TankSelectCount;  // the tank shown and chosen on the tank selection, 0-based

    // Scenario access to the shared flags and their reset to program-start values.
    static void registerShared();
};

}  // namespace dig
