// The excavator chosen in the vehicle shop, on level0's player: machine 0 (the site's own) is
// the machine as placed; machine 1 (SPRINTER) and machine 2 (LONG REACH) get their paint,
// their arm length and their handling on start, by `PlayerSelection.SelectCount`.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class ExcavatorChoice : public Component {
  public:
    Ref<GameObject> arm;                      // the boom: scaled for the arm's reach
    std::vector<Ref<GameObject>> paintParts;  // cab, boom and stick: painted per machine

    // What sets a machine apart from the site's own (index 0, all factors 1).
    struct Machine {
        float speed;  // top speed and engine force, forwards and backwards
        float turn;   // turning on the spot
        float grip;   // the tracks' grip on the ground
        float reach;  // the boom's length (and with it the stick's place)
        float r, g, b;
    };
    static const Machine* machine(int index);  // none for 0 and past the last

    void start() override;

    static void describe(TypeBuilder<ExcavatorChoice>& t);
};

}  // namespace dig
