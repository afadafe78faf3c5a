#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/internal/audio_registry.h"
#include "platform/audio/module.h"
#include "platform/engine/game_time.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/subsystem.h"
#include "platform/engine/world.h"

namespace dig {

namespace {
// Sound time follows real frame time, so clicks play on behind a paused game.
class AudioSubsystem : public Subsystem {
  public:
    const char* subsystemName() const override { return "audio"; }
    void afterLateUpdate() override { AudioRegistry::advanceAll(Time::unscaledDeltaTime()); }
    void resetWorld() override { Audio::reset(); }
};
}  // namespace

void registerAudioModule() {
    static AudioSubsystem audio;
    World::get().addSubsystem(&audio);
    Registry::registerComponent<AudioSource>("AudioSource");
    ResetRegistry::add("Audio", [] {
        Audio::reset();
        AudioClip::clearCache();
    });
}

}  // namespace dig
