// Lock pictures of the first mission's levels: on start the pictures of levels 0 to "locks"
// are hidden.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Locks : public Component {
  public:
    std::vector<Ref<GameObject>> locks;

    void start() override;

    static void describe(TypeBuilder<Locks>& t);
};

}  // namespace dig
