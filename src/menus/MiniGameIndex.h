// A button that goes back to the first scene of the scene list.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class MiniGameIndex : public Component {
  public:
    void LoadScene();

    static void describe(TypeBuilder<MiniGameIndex>& t);
};

}  // namespace dig
