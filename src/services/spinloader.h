// The main menu's way into the reward scene.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class spinloader : public Component {
  public:
    void loadspin();

    static void describe(TypeBuilder<spinloader>& t);
};

}  // namespace dig
