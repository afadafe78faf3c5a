// The rock sequence. Its shared flag tells the pointer scripts that the goal was reached.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace dig {

class Pingpong : public Component {
public:
    static bool isReached;  // the rock sequence has reached its goal count

    // Scenario access to the shared flags and their reset to program-start values.
    static void registerShared();
};

}  // namespace dig
