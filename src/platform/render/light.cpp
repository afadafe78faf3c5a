/*
 * Derives the light's unit direction from its object's transform and registers its settings for
 * reflection; enabled goes through accessor functions, the other four bind straight to members.
 */
#include "platform/render/light.h"

#include "platform/engine/transform.h"

namespace dig {

Vec3 Light::direction() const {
    return normalize(transform().forward());
}

void Light::describe(TypeBuilder<Light>& t) {
    t.property<bool>(
         "enabled", [](Light& l) { return l.enabled(); },
         [](Light& l, const bool& on) { l.setEnabled(on); })
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient)
        .field("shadows", &Light::shadows);
}

}  // namespace dig
