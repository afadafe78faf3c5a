/*
 * Each frame turns the vehicle's speed and wheel contact into an on/off switch and a rate for one
 * particle system. start() fills the references left empty; update() does nothing without a
 * particle system and keeps emission off without a vehicle.
 */
#include "level/TireParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/particle_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/vehicle/vehicle_controller.h"

namespace dig {

void TireParticleEmitter::start() {
    if (!particles) particles = gameObject().getComponent<ParticleSystem>();
    // The search begins at this object and climbs, so the nearest controller wins; a vehicle
    // already set skips it.
    for (Transform* t = &transform(); t && !vehicle; t = t->parent())
        vehicle = t->gameObject().getComponent<VehicleController>();
}

void TireParticleEmitter::update() {
    ParticleSystem* ps = particles.get();
    if (!ps) return;
    VehicleController* v = vehicle.get();
    const float speed = v ? std::fabs(v->speed()) : 0.0f;
    const bool on = v && Time::timeScale() > 0 && speed > minSpeed && v->groundedWheels() > 0;
    if (on) {
        // The 0.1 floor keeps the divisor above zero when fullSpeed is not above minSpeed.
        const float t =
            std::clamp((speed - minSpeed) / std::max(fullSpeed - minSpeed, 0.1f), 0.0f, 1.0f);
        // Dust starts at a quarter of maxRate: at 6.75 m/s with the defaults t is 0.5, giving 40 *
        // 0.625 = 25 a second.
        ps->rateOverTime = maxRate * (0.25f + 0.75f * t);
    }
    if (ps->emission() != on) ps->setEmission(on);
}

void TireParticleEmitter::describe(TypeBuilder<TireParticleEmitter>& t) {
    t.field("vehicle", &TireParticleEmitter::vehicle)
        .field("particles", &TireParticleEmitter::particles)
        .field("minSpeed", &TireParticleEmitter::minSpeed)
        .field("fullSpeed", &TireParticleEmitter::fullSpeed)
        .field("maxRate", &TireParticleEmitter::maxRate);
}

}  // namespace dig
