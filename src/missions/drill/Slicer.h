// The drill sequence. Its shared flag tells the pointer scripts that the goal was reached.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace dig {

class Slicer : public Component {
public:
    static bool isReached;  // the drill sequence has reached its goal count

    // Scenario access to the shared flags and their reset to program-start values.
    static void registerShared();
};

}  // namespace dig
