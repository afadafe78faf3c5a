// Keeps an object hanging straight down whatever its parent does (a crane's hook under a
// boom that luffs): after each frame's movement its world rotation keeps only the parent's
// heading.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class KeepUpright : public Component {
  public:
    void start() override { straighten(); }
    void lateUpdate() override { straighten(); }

    static void describe(TypeBuilder<KeepUpright>& t);

  private:
    void straighten();
};

}  // namespace dig
