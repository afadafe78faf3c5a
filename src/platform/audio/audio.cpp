// Sections: the silent backend | the SDL_mixer backend | Audio | the source list
#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "platform/audio/audio_source.h"
#include "platform/audio/internal/audio_registry.h"
#include "platform/engine/log.h"
#include "platform/engine/player_settings.h"

namespace dig {

// ---------------------------------------------------------------- the silent backend

namespace {

// Keeps no sound at all: the sources keep their own time, so every behaviour stays.
class SilentBackend : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    // Each call hands out a new positive handle, as if a voice had started. No playback is tracked
    // here, so finished() stays false and AudioSource::advance ends clips by their length.
    int play(const std::shared_ptr<const ClipData>&, float, bool) override { return next_++; }
    void stop(int) override {}
    void setVolume(int, float) override {}
    void setPaused(int, bool) override {}
    bool finished(int) override { return false; }
    void pauseAll(bool) override {}

  private:
    int next_ = 1;
};

// ---------------------------------------------------------------- the SDL_mixer backend

class MixerBackend : public AudioBackend {
  public:
    // Starts SDL audio first and the mixer second, and undoes the first step if the second fails,
    // so a null result leaves nothing open and error holds the reason.
    static std::unique_ptr<MixerBackend> open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto b = std::unique_ptr<MixerBackend>(new MixerBackend());
        // Reads back the format the mixer really runs at, because chunkFor converts clips to that
        // format and not to the requested one.
        Mix_QuerySpec(&b->rate_, &b->format_, &b->channels_);
        // Sized by the number of channels the mixer granted. 0 marks a channel without a voice,
        // which is why ids start at 1.
        b->owners_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
        return b;
    }
    ~MixerBackend() override {
        // Playback has to halt before the sample memory goes away. Mix_QuickLoad_RAW doesn't take
        // over the buffer, so Mix_FreeChunk releases only the chunk and the buffer needs its own
        // SDL_free.
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : chunks_) {
            Mix_FreeChunk(entry.chunk);
            SDL_free(entry.buffer);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* name() const override { return "SDL_mixer"; }

    int play(const std::shared_ptr<const ClipData>& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return -1;
        // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0
        // plays once.
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= static_cast<int>(owners_.size())) return -1;  // all voices busy
        // The caller gets a running id and not the channel number. When a later sound takes over
        // the channel, the old id no longer matches, so a stale handle can't stop or change the
        // newcomer.
        int id = next_++;
        owners_[static_cast<size_t>(ch)] = id;
        // A mixer channel keeps its volume from one sound to the next, so it is set for every
        // start. The range 0..1 maps to 0..128: 0.5 becomes 64.
        Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        return id;
    }
    void stop(int voice) override {
        int ch = channelOf(voice);
        if (ch >= 0) Mix_HaltChannel(ch);
    }
    void setVolume(int voice, float volume) override {
        int ch = channelOf(voice);
        if (ch >= 0)
            Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    void setPaused(int voice, bool paused) override {
        int ch = channelOf(voice);
        if (ch < 0) return;
        if (paused)
            Mix_Pause(ch);
        else
            Mix_Resume(ch);
    }
    bool finished(int voice) override { return channelOf(voice) < 0; }
    void pauseAll(bool paused) override {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

  private:
    static constexpr int kChannels = 32;
    struct Entry {
        Mix_Chunk* chunk = nullptr;
        Uint8* buffer = nullptr;
    };
    MixerBackend() = default;

    // Finds the channel that still plays this voice, or -1. Mix_Playing counts a paused channel as
    // playing, so a paused voice keeps its handle; for a voice that has ended, stop, setVolume and
    // setPaused do nothing.
    int channelOf(int voice) const {
        if (voice <= 0) return -1;
        for (size_t ch = 0; ch < owners_.size(); ++ch)
            if (owners_[ch] == voice && Mix_Playing(static_cast<int>(ch)))
                return static_cast<int>(ch);
        return -1;
    }

    // Converts a clip to the device's format once and keeps it.
    Mix_Chunk* chunkFor(const std::shared_ptr<const ClipData>& clip) {
        if (!clip || clip->samples.empty()) return nullptr;
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end()) return it->second.chunk;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels),
                              clip->frequency, format_, static_cast<Uint8>(channels_), rate_) < 0) {
            Log::error("sound \"" + clip->name + "\": " + SDL_GetError());
            return nullptr;
        }
        size_t bytes = clip->samples.size() * sizeof(int16_t);
        cvt.len = static_cast<int>(bytes);
        // The conversion works in place, so the buffer must hold its largest intermediate size,
        // len_mult times the source bytes. A clip that only goes from mono to stereo needs twice
        // its size.
        cvt.buf =
            static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(std::max(1, cvt.len_mult))));
        if (!cvt.buf) return nullptr;
        SDL_memcpy(cvt.buf, clip->samples.data(), bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            SDL_free(cvt.buf);
            return nullptr;
        }
        // After a conversion the valid length is len_cvt, not the allocated size; without one the
        // source bytes are used as they are.
        Uint32 outLen = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(bytes);
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, outLen);
        if (!chunk) {
            SDL_free(cvt.buf);
            return nullptr;
        }
        chunks_[clip.get()] = {chunk, cvt.buf};
        held_.push_back(clip);  // the chunk is keyed by the clip's address
        return chunk;
    }

    int rate_ = 22050;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;
    int next_ = 1;
    std::vector<int> owners_;  // voice id per mixer channel
    std::map<const ClipData*, Entry> chunks_;
    // Keeps every converted clip alive as long as the backend. If a clip were freed, a new one
    // could get the same address and find the wrong chunk in chunks_.
    std::vector<std::shared_ptr<const ClipData>> held_;
};

// The state behind the static Audio functions. backend is never null: it starts silent, and each
// change puts another backend in its place.
struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentBackend>();
    bool device = false;
    bool paused = false;
    float master = 1;
    float music = 1;
    float effects = 1;
    long plays = 0;
    std::string lastClip;
};
AudioState& as() {
    static AudioState s;
    return s;
}

}  // namespace

// ---------------------------------------------------------------- Audio

bool Audio::openDevice() {
    if (as().device) return true;
    std::string error;
    auto b = MixerBackend::open(error);
    if (!b) {
        Log::debug("audio: no sound device (" + error + "); playing silently");
        return false;
    }
    // Voices of the silent backend cannot move over: what plays now stays silent.
    for (AudioSource* s : AudioRegistry::all())
        s->Stop();
    as().backend = std::move(b);
    as().device = true;
    return true;
}

void Audio::closeDevice() {
    if (!as().device) return;
    // Sources must stop while the old backend still exists, since their voice handles mean nothing
    // to the next one. Replacing the backend then destroys the mixer, which closes the device.
    for (AudioSource* s : AudioRegistry::all())
        s->Stop();
    as().backend = std::make_unique<SilentBackend>();
    as().device = false;
}

bool Audio::deviceOpen() {
    return as().device;
}
AudioBackend& Audio::backend() {
    return *as().backend;
}
// Stops the sources on the old backend before the swap. Null selects the silent backend, and
// deviceOpen() answers false afterwards.
void Audio::setBackend(std::unique_ptr<AudioBackend> b) {
    for (AudioSource* s : AudioRegistry::all())
        s->Stop();
    as().backend = b ? std::move(b) : std::make_unique<SilentBackend>();
    as().device = false;
}

void Audio::pauseAll(bool paused) {
    if (as().paused == paused) return;
    // AudioSource::advance reads this flag too, so the sources' own clocks stand still along with
    // the backend.
    as().paused = paused;
    as().backend->pauseAll(paused);
}
bool Audio::allPaused() {
    return as().paused;
}
void Audio::setMasterVolume(float v) {
    // Only stores the clamped value, like the two group setters below. Sources pick it up in
    // syncVolumes on their next advance.
    as().master = std::clamp(v, 0.0f, 1.0f);
}
float Audio::masterVolume() {
    return as().master;
}
void Audio::setMusicVolume(float v) {
    as().music = std::clamp(v, 0.0f, 1.0f);
}
float Audio::musicVolume() {
    return as().music;
}
void Audio::setEffectsVolume(float v) {
    as().effects = std::clamp(v, 0.0f, 1.0f);
}
float Audio::effectsVolume() {
    return as().effects;
}

long Audio::playsStarted() {
    return as().plays;
}
const std::string& Audio::lastClipStarted() {
    return as().lastClip;
}
// AudioSource calls this after each play request whatever handle came back, so the count doesn't
// depend on a free mixer channel.
void Audio::noteStarted(const std::string& clip) {
    ++as().plays;
    as().lastClip = clip;
}

void Audio::reset() {
    for (AudioSource* s : AudioRegistry::all())
        s->Stop();
    // The backend must be released before the flag is cleared, or its channels would stay paused
    // while allPaused() says otherwise.
    if (as().paused) as().backend->pauseAll(false);
    as().paused = false;
    // The volumes stay the player's (the settings' listener keeps them; a reset keeps them too).
    auto setting = [](const char* key) {
        // A setting that isn't defined counts as full volume.
        return PlayerSettings::find(key) ? PlayerSettings::number(key) : 1.0f;
    };
    as().master = std::clamp(setting("audio.master"), 0.0f, 1.0f);
    as().music = std::clamp(setting("audio.music"), 0.0f, 1.0f);
    as().effects = std::clamp(setting("audio.effects"), 0.0f, 1.0f);
    as().plays = 0;
    as().lastClip.clear();
}

// ---------------------------------------------------------------- the source list

namespace {
// Plain pointers, not owned: a source adds itself in awake and takes itself out in onDestroy.
std::vector<AudioSource*>& sources() {
    static std::vector<AudioSource*> v;
    return v;
}
}  // namespace

void AudioRegistry::add(AudioSource* s) {
    auto& v = sources();
    // Play and PlayOneShot add the source again, so a duplicate must be ignored; otherwise its
    // clock would advance twice per frame.
    if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}
void AudioRegistry::remove(AudioSource* s) {
    auto& v = sources();
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}
const std::vector<AudioSource*>& AudioRegistry::all() {
    return sources();
}
void AudioRegistry::advanceAll(float dt) {
    // The copy keeps the loop valid if the list changes while sources advance.
    auto copy = sources();
    for (AudioSource* s : copy)
        if (!s->isDestroyed()) s->advance(dt);
}

}  // namespace dig
