/*
 * Shifts each child along the normalised axis once a frame, keeping its place across the axis.
 */
#include "level/Animationtexture.h"

#include <cmath>

#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"

namespace dig {

void Animationtexture::update() {
    // Without a length the wrap would divide by zero, and a near-zero axis has no direction to
    // normalise.
    if (length <= 0 || dot(axis, axis) < 1e-8f) return;
    const Vec3 dir = normalize(axis);
    const float step = speed * Time::deltaTime();
    const float half = length * 0.5f;
    for (Transform* piece : transform().children()) {
        Vec3 p = piece->localPosition();
        const float along = dot(p, dir);
        float moved = along + step;
        // Wrapped into -half .. half: what leaves one end comes in at the other.
        moved = moved - length * std::floor((moved + half) / length);
        // With length 4, a piece at 1.9 and a step of 0.2, moved is 2.1 and wraps to -1.9, so the
        // piece shifts by -3.8.
        piece->setLocalPosition(p + dir * (moved - along));
    }
}

void Animationtexture::describe(TypeBuilder<Animationtexture>& t) {
    t.field("speed", &Animationtexture::speed)
        .field("length", &Animationtexture::length)
        .field("axis", &Animationtexture::axis);
}

}  // namespace dig
