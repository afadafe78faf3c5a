// The cutter's pointer: like `LookAt`, but it finds the destination again only until the cut is
// done (`Slicer.isReached`), so it shows the next marked stone as each one is cut.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace dig {

class GameObject;

class lookatslicer : public Component {
  public:
    Ref<Transform> target;
    Ref<GameObject> showWith;  // optional, as on `LookAt`

    void update() override;

    static void describe(TypeBuilder<lookatslicer>& t);
};

}  // namespace dig
