// Marks an object's colliders (its own and its children's) as ground that agents walk on.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class NavMeshSurface : public Component {
  public:
    static void describe(TypeBuilder<NavMeshSurface>&) {}
};

}  // namespace dig
