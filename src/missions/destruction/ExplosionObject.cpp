/*
 * Throws out debris in a single pass at start: sound first, then each piece is created, timed for
 * removal, scaled and pushed. randomWithin, which draws the push, also serves AddForce.
 */
#include "missions/destruction/ExplosionObject.h"

#include <algorithm>
#include <cmath>

#include "missions/destruction/Explosion.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

namespace dig {

Vec3 randomWithin(Vec3 limit) {
    auto one = [](float l) {
        // The absolute value keeps the range in order for a negative limit: -5 still draws from -5
        // to 5.
        float a = std::fabs(l);
        return Random::range(-a, a);
    };
    float x = one(limit.x);
    float y = one(limit.y);
    float z = one(limit.z);
    return {x, y, z};
}

void ExplosionObject::start() {
    const Vec3 at = transform().position();
    const Quat rotation = transform().rotation();
    // Comes before the template test, so an object with no piece template is still heard.
    playRandomClipAt(Sounds, at);
    if (PieceTemplate.empty()) return;
    for (int i = 0; i < Num; ++i) {
        // Whole numbers with an exclusive top, divided by 10 below: draws of 5, 19 and -10 put the
        // piece at an offset of (0.5, 1.9, -1.0).
        int a = Random::range(-10, 10);
        int b = Random::range(-10, 20);
        int c = Random::range(-10, 10);
        Vec3 offset =
            Vec3{static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)} / 10;
        GameObject* piece = instantiate(PieceTemplate, at + offset, rotation);
        if (!piece) continue;  // the loader has logged why
        destroy(piece, LifeTimeObject);
        // Scale itself is not drawn: with 20 the random size runs from 1 to 19.
        int s = RandomScale ? Random::range(1, Scale) : Scale;
        // A size below 1 leaves the piece at the template's own scale.
        if (s >= 1) {
            float f = static_cast<float>(s);
            piece->transform().setLocalScale({f, f, f});
        }
        if (auto* body = piece->getComponent<Rigidbody>()) body->addForce(randomWithin(Force));
    }
}

void ExplosionObject::describe(TypeBuilder<ExplosionObject>& t) {
    t.field("Force", &ExplosionObject::Force)
        .field("PieceTemplate", &ExplosionObject::PieceTemplate)
        .field("Num", &ExplosionObject::Num)
        .field("Scale", &ExplosionObject::Scale)
        .field("Sounds", &ExplosionObject::Sounds)
        .field("LifeTimeObject", &ExplosionObject::LifeTimeObject)
        .field("RandomScale", &ExplosionObject::RandomScale);
}

}  // namespace dig
