#include "platform/render/keep_upright.h"

#include <cmath>

#include "platform/engine/transform.h"

namespace dig {

void KeepUpright::straighten() {
    Transform* parent = transform().parent();
    float yaw = 0;
    if (parent) {
        Vec3 f = parent->forward();
        // The heading of the parent's forward axis, or of its up axis when it points straight
        // up or down.
        Vec3 flat{f.x, 0, f.z};
        if (length(flat) < 1e-3f)
            flat = Vec3{parent->up().x, 0, parent->up().z} * (f.y > 0 ? -1.0f : 1.0f);
        yaw = std::atan2(flat.x, flat.z) * kRad2Deg;
    }
    transform().setRotation(Quat::euler({0, yaw, 0}));
}

void KeepUpright::describe(TypeBuilder<KeepUpright>& t) {
    t.property<bool>(
        "enabled", [](KeepUpright& k) { return k.enabled(); },
        [](KeepUpright& k, const bool& on) { k.setEnabled(on); });
}

}  // namespace dig
