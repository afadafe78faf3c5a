#include "missions/destruction/Explosion.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"

namespace dig {

void playRandomClipAt(const std::vector<AudioClip>& clips, Vec3 position) {
    if (clips.empty()) return;
    const AudioClip& clip = clips[Random::range(0, static_cast<int>(clips.size()))];
    AudioSource::PlayClipAtPoint(clip, position);
}

void Explosion::start() {
    playRandomClipAt(Sounds, transform().position());
}

void Explosion::describe(TypeBuilder<Explosion>& t) {
    t.field("Force", &Explosion::Force)
        .field("Radius", &Explosion::Radius)
        .field("Sounds", &Explosion::Sounds);
}

}  // namespace dig
