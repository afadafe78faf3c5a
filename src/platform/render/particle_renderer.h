// How the particles of the ParticleSystem on the same object are drawn: covering (dust,
// smoke; blended far to near) or glowing (fire, sparks; added onto the picture), and a size
// factor. A system without one is drawn covering at its own sizes.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class ParticleRenderer : public Component {
  public:
    bool additive = false;
    float sizeScale = 1;

    static void describe(TypeBuilder<ParticleRenderer>& t);
};

}  // namespace dig
