// A scrolling surface made of pieces: every child of the object (the slats of a conveyor belt,
// the stripes of a sign) moves along the local `axis` at `speed` units a second of game time and
// comes round again at the other end of a run of `length`, centred on the object, so the
// surface looks like one picture scrolling without end. It stops with the game.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class Animationtexture : public Component {
  public:
    float speed = 1;     // units a second; negative runs the other way
    float length = 4;    // the run the pieces travel before they come round
    Vec3 axis{0, 0, 1};  // local direction of travel

    void update() override;

    static void describe(TypeBuilder<Animationtexture>& t);
};

}  // namespace dig
