/*
 * Emits, moves and retires particles on the CPU. Play starts emission and the optional burst, and
 * advance ages the living particles, removes the expired ones and then emits new ones through Emit
 * and spawn. Randomness comes from a generator in each system, seeded in awake from a shared
 * sequence, so the order in which systems awake decides which seed each one gets.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/internal/anim_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace dig {

namespace {
uint32_t seedState = 0x9e3779b9u;
uint32_t nextSeed() {
    seedState = seedState * 1664525u + 1013904223u;
    // Setting the low bit keeps the seed from being zero, a value the xorshift in random01 could
    // never leave.
    return seedState | 1u;
}
Color lerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

// Affects only systems that awake afterwards; those already awake keep their generators.
void ParticleSystem::resetSeeds() {
    seedState = 0x9e3779b9u;
}

const std::vector<ParticleSystem*>& ParticleSystem::all() {
    return LiveList<ParticleSystem>::items();
}

// Each system has its own generator, so effects never shift the game's random numbers.
float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::awake() {
    LiveList<ParticleSystem>::add(this);
    rng_ = nextSeed();
}
void ParticleSystem::onDestroy() {
    LiveList<ParticleSystem>::remove(this);
}

void ParticleSystem::onEnable() {
    if (playOnAwake) Play();
}
// Disabling removes the particles at once, whereas Stop lets them live out.
void ParticleSystem::onDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Play() {
    // Calling Play while already playing neither restarts the clock nor repeats the burst.
    if (playing_) return;
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    if (emission_ && burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
}
void ParticleSystem::Clear() {
    particles_.clear();
}

// Particles beyond maxParticles are dropped, not queued for later. Neither the playing flag nor
// emission is checked here, so a direct call emits regardless.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        spawn();
}

void ParticleSystem::spawn() {
    const Transform& t = transform();
    // A direction within the cone around `direction`, uniformly over the cap.
    Vec3 axis = normalize(direction);
    // A zero direction has no axis to aim along, so up is used.
    if (length(axis) == 0) axis = {0, 1, 0};
    float cosMax = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kDeg2Rad);
    // Equal steps in z cover equal areas on a sphere, which makes the spread even. At 25 degrees
    // cosMax is about 0.906, so z runs from there to 1; at 180 degrees it covers the whole sphere.
    float z = 1 - random01() * (1 - cosMax);
    float phi = random01() * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 local{r * std::cos(phi), r * std::sin(phi), z};
    Quat toAxis = Quat::fromToRotation({0, 0, 1}, axis);
    Vec3 dir = t.transformDirection(toAxis * local);
    Vec3 offset{random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1};
    // Points in the cube's corners are pulled onto the sphere's surface, so no particle starts
    // beyond shapeRadius.
    if (length(offset) > 1) offset = normalize(offset);
    Particle p;
    p.position = t.position() + t.transformDirection(offset * shapeRadius);
    p.velocity = dir * startSpeed;
    // The minimum keeps the division by lifetime in advance valid.
    p.lifetime = std::max(0.01f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::advance(float dt) {
    if (!isActiveAndEnabled() || dt <= 0) return;
    Vec3 g{0, -9.81f * gravityModifier, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        // Size and colour are worked out from the system's current fields, so changing those also
        // affects living particles. At age 0.75 of 1.5, u is 0.5, halfway between start and end.
        float u = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = startSize + (endSize - startSize) * u;
        p.color = lerpColor(startColor, endColor, u);
    }
    // Expired particles go before the emission below, which frees their places under maxParticles.
    // New particles are not moved until the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    playTime_ += dt;
    // Reaching the duration ends emission without emitting for this step; living particles carry
    // on.
    if (!looping && playTime_ >= duration) {
        playing_ = false;
        return;
    }
    if (!emission_ || rateOverTime <= 0) {
        // Dropping the fraction means switching emission back on starts counting afresh.
        emitDebt_ = 0;
        return;
    }
    // Carries fractions of a particle between steps. At 10 per second and steps of 0.016 s the
    // debt grows by 0.16; the seventh step reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += rateOverTime * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::setGroupEmission(GameObject& group, bool on) {
    if (ParticleSystem* ps = group.getComponent<ParticleSystem>()) ps->setEmission(on);
    for (GameObject* child : group.childObjects())
        if (ParticleSystem* ps = child->getComponent<ParticleSystem>()) ps->setEmission(on);
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    // Enabled and emission go through their setters, while isPlaying and particleCount are given a
    // getter only.
    t.property<bool>(
         "enabled", [](ParticleSystem& p) { return p.enabled(); },
         [](ParticleSystem& p, const bool& on) { p.setEnabled(on); })
        .property<bool>(
            "emission", [](ParticleSystem& p) { return p.emission(); },
            [](ParticleSystem& p, const bool& on) { p.setEmission(on); })
        .property<bool>("isPlaying", [](ParticleSystem& p) { return p.isPlaying(); })
        .property<int>("particleCount", [](ParticleSystem& p) { return p.particleCount(); })
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("direction", &ParticleSystem::direction)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("Clear", &ParticleSystem::Clear)
        .op("Emit", &ParticleSystem::Emit)
        .op("SetEmission", &ParticleSystem::SetEmission);
}

}  // namespace dig
