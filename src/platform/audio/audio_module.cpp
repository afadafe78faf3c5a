/*
 * Connects audio to the engine: a subsystem that moves sound time on, the AudioSource component,
 * the volume settings and a reset hook. A moved volume goes from PlayerSettings through the
 * listener into Audio, where sources read it on their next advance.
 */
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/internal/audio_registry.h"
#include "platform/audio/module.h"
#include "platform/engine/game_time.h"
#include "platform/engine/player_settings.h"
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
    // Static because the world is given its address, which must stay valid after this function
    // returns.
    static AudioSubsystem audio;
    World::get().addSubsystem(&audio);
    Registry::registerComponent<AudioSource>("AudioSource");
    // The volumes on the settings screen, applied as they move.
    auto volume = [](const char* key, const char* label, float def) {
        SettingDef d;
        d.key = key;
        d.label = label;
        d.number = def;
        d.min = 0;
        d.max = 1;
        d.step = 0.05f;
        d.format = "percent";
        PlayerSettings::define(d);
    };
    volume("audio.master", "Master volume", 1.0f);
    volume("audio.music", "Music", 0.8f);
    volume("audio.effects", "Effects", 1.0f);
    // The listener gets the key of the setting, so each volume is applied on its own and other
    // keys are ignored.
    PlayerSettings::addListener([](const std::string& key) {
        if (key == "audio.master") Audio::setMasterVolume(PlayerSettings::number(key));
        if (key == "audio.music") Audio::setMusicVolume(PlayerSettings::number(key));
        if (key == "audio.effects") Audio::setEffectsVolume(PlayerSettings::number(key));
    });
    ResetRegistry::add("Audio", [] {
        // Unlike resetWorld, this also drops the loaded clips, after the reset has stopped the
        // sources.
        Audio::reset();
        AudioClip::clearCache();
    });
}

}  // namespace dig
