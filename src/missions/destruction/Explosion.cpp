/*
 * Plays a random clip at the object's position on start and rumbles the gamepad. The clip picker
 * is a free function, which ExplosionObject uses too.
 */
#include "missions/destruction/Explosion.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/input/gamepad.h"

namespace dig {

void playRandomClipAt(const std::vector<AudioClip>& clips, Vec3 position) {
    if (clips.empty()) return;
    // The upper bound is exclusive: three clips give an index of 0, 1 or 2.
    const AudioClip& clip = clips[Random::range(0, static_cast<int>(clips.size()))];
    AudioSource::PlayClipAtPoint(clip, position);
}

void Explosion::start() {
    playRandomClipAt(Sounds, transform().position());
    Gamepad::rumble(0.7f, 0.5f, 250);  // felt in the hands, when the player wants it
}

void Explosion::describe(TypeBuilder<Explosion>& t) {
    t.field("Force", &Explosion::Force)
        .field("Radius", &Explosion::Radius)
        .field("Sounds", &Explosion::Sounds);
}

}  // namespace dig
