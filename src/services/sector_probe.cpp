/*
 * Collects touched sectors and, on take, picks the one whose up axis makes the smallest angle with
 * the direction to the pin.
 */
#include "services/sector_probe.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

namespace dig {

void SectorProbe::touched(Collider& sector) {
    touched_.push_back(&sector.gameObject());
}

GameObject* SectorProbe::take(const GameObject& pin) {
    GameObject* best = nullptr;
    // Lower than any cosine, so the first usable sector is taken; after that 0.98 beats 0.90.
    float bestDot = -2;
    const Vec3 p = pin.transform().position();
    for (const Ref<GameObject>& r : touched_) {
        GameObject* s = r.get();
        if (!s) continue;
        Vec3 d = p - s->transform().position();
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A pin at the sector's own origin has no direction, and the division below needs a length
        // above zero.
        if (len < 1e-6f) continue;
        const Vec3 up = s->transform().up();
        const float dot = (up.x * d.x + up.y * d.y + up.z * d.z) / len;
        if (dot > bestDot) {
            bestDot = dot;
            best = s;
        }
    }
    touched_.clear();
    return best;
}

}  // namespace dig
