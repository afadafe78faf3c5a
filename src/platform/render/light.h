// The scene's directional light (the sun): it shines along its object's forward direction.
// The first enabled light in the loaded scenes lights the picture and casts the shadows.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace dig {

class Light : public Component {
  public:
    Color color{1.0f, 0.96f, 0.9f, 1};
    float intensity = 0.95f;
    Color ambient{0.5f, 0.5f, 0.54f, 1};  // sky light on faces turned away from the sun
    bool shadows = true;

    Vec3 direction() const;  // unit, the way the light travels

    static void describe(TypeBuilder<Light>& t);
};

}  // namespace dig
