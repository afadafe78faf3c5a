// A sound source on a scene object: one current clip (played, looped, stopped) and any number
// of one-shot clips layered over it. Playing needs the component enabled on an active
// object; disabling it or hiding the object stops its sound. Time runs in real frame time
// (sound keeps going while the game-time factor is 0, like the pause menu's clicks).
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class AudioSource : public Component {
  public:
    AudioClip clip;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;    // 0..1
    bool music = false;  // follows the music volume setting; other sounds follow the effects one
    float pitch = 1;     // playback rate
    // 0: heard the same everywhere (buttons, music); 1: fades with the distance to the main
    // camera as minDistance / distance beyond minDistance (explosions, engines).
    float spatialBlend = 0;
    float minDistance = 2;

    // What the device gets now: volume, mute, master volume and distance together.
    float effectiveVolume() const;

    void Play();  // the current clip from its start
    void Stop();  // the current clip and the one-shots
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClip& c, float volumeScale = 1);
    void PlayOneShotClip(const AudioClip& c) { PlayOneShot(c, 1); }

    bool isPlaying() const;               // the current clip is playing (one-shots do not count)
    float time() const { return time_; }  // seconds into the current clip
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

    // Plays a clip once at a point in the world on a temporary source.
    static void PlayClipAtPoint(const AudioClip& c, Vec3 position, float volume = 1);

    // Advanced by the audio subsystem every frame.
    void advance(float realSeconds);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<AudioSource>& t);

  private:
    struct Voice {
        AudioClip clip;
        float time = 0;
        float volume = 1;
        int handle = -1;  // backend voice
    };
    void stopVoice(int& handle);
    void syncVolumes();
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    int handle_ = -1;
    AudioClip playingClip_;
    std::vector<Voice> oneShots_;
    float lastEffective_ = -1;
};

}  // namespace dig
