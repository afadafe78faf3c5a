/*
 * Plays one main clip and any number of overlapping one-shots, and keeps its own clock for each.
 * Play and PlayOneShot pass the sound to the current backend, but advance() decides by clip length
 * when it has ended, so timing is the same without a device. A handle of -1 means there is no
 * backend voice, though the source still counts as playing. AudioRegistry lists the sources so
 * that they can be advanced each frame and stopped before the backend changes.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/internal/audio_registry.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace dig {

void AudioSource::awake() {
    AudioRegistry::add(this);
}
void AudioSource::onDestroy() {
    Stop();
    AudioRegistry::remove(this);
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) Play();
}
void AudioSource::onDisable() {
    Stop();
}

// Clearing the handle makes a second stop harmless and keeps an old id from reaching a later
// backend.
void AudioSource::stopVoice(int& handle) {
    if (handle >= 0) Audio::backend().stop(handle);
    handle = -1;
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0;
    // A music source at volume 0.5 with master 1 and music 0.8 gives 0.4.
    float v = std::clamp(volume, 0.0f, 1.0f) * Audio::masterVolume() *
              (music ? Audio::musicVolume() : Audio::effectsVolume());
    if (spatialBlend > 0) {
        float att = 1;
        if (Camera* cam = Camera::main()) {
            float d = distance(cam->transform().position(), transform().position());
            // Full volume up to minDistance, then falling with distance: minDistance 1 at distance
            // 4 gives 0.25. Without a main camera att stays 1.
            att = d > minDistance && d > 0 ? std::max(0.0f, minDistance) / d : 1.0f;
        }
        float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
        // Mixes the flat and the distance-based volume: blend 0.5 with att 0.25 gives a factor of
        // 0.625.
        v *= 1 - blend + blend * att;
    }
    return v;
}

void AudioSource::Play() {
    // Restarts the main clip from the beginning; one-shots already sounding go on.
    stopVoice(handle_);
    playing_ = false;
    paused_ = false;
    time_ = 0;
    if (clip.empty() || !isActiveAndEnabled()) return;
    // A copy, so that advance() measures the clip that is sounding even if the clip field changes
    // meanwhile.
    playingClip_ = clip;
    playing_ = true;
    AudioRegistry::add(this);
    lastEffective_ = effectiveVolume();
    handle_ = Audio::backend().play(clip.data(), lastEffective_, loop);
    Audio::noteStarted(clip.name());
}

void AudioSource::Stop() {
    stopVoice(handle_);
    playing_ = false;
    paused_ = false;
    time_ = 0;
    // One-shots end with the source too, so disabling or destroying it leaves no voice behind.
    for (auto& v : oneShots_)
        stopVoice(v.handle);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (handle_ >= 0) Audio::backend().setPaused(handle_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (handle_ >= 0) Audio::backend().setPaused(handle_, false);
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    if (c.empty() || !isActiveAndEnabled()) return;
    AudioRegistry::add(this);
    Voice v;
    v.clip = c;
    v.volume = volumeScale;
    v.handle =
        Audio::backend().play(c.data(), effectiveVolume() * std::max(0.0f, volumeScale), false);
    Audio::noteStarted(c.name());
    oneShots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
    return playing_ && !paused_;
}

void AudioSource::syncVolumes() {
    float now = effectiveVolume();
    // Skips changes too small to matter. The comparison is with the last value sent, not the last
    // frame's, so a slow fade still adds up and gets through.
    if (std::fabs(now - lastEffective_) < 0.005f) return;
    lastEffective_ = now;
    if (handle_ >= 0) Audio::backend().setVolume(handle_, now);
    for (auto& v : oneShots_)
        if (v.handle >= 0) Audio::backend().setVolume(v.handle, now * std::max(0.0f, v.volume));
}

void AudioSource::advance(float dt) {
    syncVolumes();
    // Comes after syncVolumes, so volume changes reach the voices even while everything is held.
    if (Audio::allPaused()) return;
    // A negative pitch counts as 0, so time never runs backwards.
    float step = dt * std::max(0.0f, pitch);
    if (playing_ && !paused_) {
        float len = playingClip_.length();
        time_ += step;
        if (len <= 0) {
            playing_ = false;
        } else if (time_ >= len) {
            if (loop) {
                // Keeps the overshoot: at length 2, a time of 2.3 becomes 0.3. The backend was
                // told to loop, so its voice isn't restarted.
                time_ = std::fmod(time_, len);
            } else {
                playing_ = false;
                time_ = 0;
                stopVoice(handle_);
            }
        }
    }
    // Pause() holds only the main clip, so one-shots move on here regardless.
    for (auto& v : oneShots_)
        v.time += step;
    auto done = [](Voice& v) {
        if (v.time < v.clip.length()) return false;
        if (v.handle >= 0) Audio::backend().stop(v.handle);
        return true;
    };
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), done), oneShots_.end());
}

// Uses a temporary object, because the sound needs a position of its own and a source that lasts
// as long as the clip. spatialBlend 1 applies the distance falloff in full, and vol goes into the
// source's volume, so the one-shot scale is 1.
void AudioSource::PlayClipAtPoint(const AudioClip& c, Vec3 position, float vol) {
    if (c.empty()) return;
    GameObject* o = createObject("One shot audio");
    o->transform().setPosition(position);
    auto* s = o->addComponent<AudioSource>();
    s->volume = vol;
    s->spatialBlend = 1;
    s->clip = c;
    s->PlayOneShot(c, 1);
    destroy(o, c.length());
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.property<bool>(
         "enabled", [](AudioSource& s) { return s.enabled(); },
         [](AudioSource& s, const bool& on) { s.setEnabled(on); })
        .field("clip", &AudioSource::clip)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .field("music", &AudioSource::music)
        .field("pitch", &AudioSource::pitch)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .property<bool>("isPlaying", [](AudioSource& s) { return s.isPlaying(); })
        .property<float>("time", [](AudioSource& s) { return s.time(); })
        .property<float>("effectiveVolume", [](AudioSource& s) { return s.effectiveVolume(); })
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .op("PlayOneShot", &AudioSource::PlayOneShotClip);
}

}  // namespace dig
