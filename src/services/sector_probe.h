// What a pin of a physics wheel touches as its probe comes on over a standing wheel: the
// sector volumes it meets in that step. A pin right on the line between two sectors meets
// both; the sector it points into most (whose middle, +y of the sector object, points
// nearest the pin from the wheel's centre) is the one under it.
#pragma once

#include <vector>

#include "platform/engine/object.h"

namespace dig {

class Collider;
class GameObject;

class SectorProbe {
  public:
    void touched(Collider& sector);
    bool any() const { return !touched_.empty(); }
    // The sector under the pin (null when none was touched); forgets what was touched.
    GameObject* take(const GameObject& pin);

  private:
    std::vector<Ref<GameObject>> touched_;
};

}  // namespace dig
