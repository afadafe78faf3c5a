// The sound device. Headless runs and machines without a device use a silent backend that
// keeps every behaviour (clip lengths, playing state, time) without making a sound.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace dig {

// What a backend does with sound; voices are small integer handles.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int play(const std::shared_ptr<const ClipData>& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    virtual bool finished(int voice) = 0;  // a non-looping voice has played out
    virtual void pauseAll(bool paused) = 0;
};

class Audio {
  public:
    // Tries the SDL_mixer device; on failure logs one line and keeps the silent backend.
    static bool openDevice();
    static void closeDevice();
    static bool deviceOpen();
    static AudioBackend& backend();
    static void setBackend(std::unique_ptr<AudioBackend> b);  // tests

    // Everything that sounds is held (the window calls this when it loses focus).
    static void pauseAll(bool paused);
    static bool allPaused();
    // Master volume 0..1 (the listener).
    static void setMasterVolume(float v);
    static float masterVolume();
    // The two groups under the master: music sources (AudioSource.music) and everything else.
    static void setMusicVolume(float v);
    static float musicVolume();
    static void setEffectsVolume(float v);
    static float effectsVolume();

    // Counters for tests: clips started since the start (current clips and one-shots).
    static long playsStarted();
    static const std::string& lastClipStarted();
    static void noteStarted(const std::string& clip);
    static void reset();
};

}  // namespace dig
