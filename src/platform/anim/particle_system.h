// Particles: points emitted from the object (inside a sphere of shapeRadius, moving along
// `direction` in the object's space within spreadAngle), living startLifetime seconds,
// falling by gravityModifier x 9.81, their colour and size going from the start to the end
// values over their life. Particles live in world space (a moving emitter leaves a trail).
// `emission` switches new particles on and off; existing ones live out their life.
// Game time: a paused game holds every particle.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

struct Particle {
    Vec3 position;  // world
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.3f;  // now, world units
    Color color;        // now
};

class ParticleSystem : public Component {
  public:
    float rateOverTime = 10;  // particles per second while emitting
    float startLifetime = 1.5f;
    float startSpeed = 2;
    float startSize = 0.3f;
    float endSize = 0.3f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0;
    Vec3 direction{0, 1, 0};
    float spreadAngle = 25;  // degrees off the direction
    float shapeRadius = 0.1f;
    int burstCount = 0;  // emitted at once when it starts playing
    int maxParticles = 300;
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;  // seconds of emitting when not looping

    bool emission() const { return emission_; }
    void setEmission(bool on) { emission_ = on; }
    void Play();   // starts emitting (and bursts)
    void Stop();   // stops emitting; particles live out
    void Clear();  // removes the particles
    void Emit(int count);
    void SetEmission(bool on) { setEmission(on); }
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Switches emission on an effect group: the object's system, then each direct child's
    // in child order (grandchildren are left alone).
    static void setGroupEmission(GameObject& group, bool on);

    void advance(float dt);
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<ParticleSystem>& t);
    static const std::vector<ParticleSystem*>& all();
    static void resetSeeds();  // fresh process state: the same effects in every run

  private:
    float random01();
    void spawn();
    std::vector<Particle> particles_;
    bool emission_ = true;
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0;
};

}  // namespace dig
