// Scene-wide look: the sky gradient behind everything, the distance fog, and how far the
// sun's shadows reach from the camera. Scenes set it in data on any object; the first
// enabled one counts. Without one the camera's background colour is used and there is no fog.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace dig {

class RenderSettings : public Component {
  public:
    Color skyTop{0.30f, 0.52f, 0.85f, 1};
    Color skyHorizon{0.80f, 0.86f, 0.92f, 1};
    Color skyGround{0.62f, 0.58f, 0.52f, 1};  // below the horizon, past the terrain's edge
    bool fog = true;
    Color fogColor{0.80f, 0.84f, 0.88f, 1};
    float fogStart = 60;
    float fogEnd = 260;
    float shadowDistance = 70;  // metres from the camera the shadow map covers

    static void describe(TypeBuilder<RenderSettings>& t);
};

}  // namespace dig
