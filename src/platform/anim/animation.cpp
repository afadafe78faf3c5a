/*
 * Plays named clips on one object by passing requests to player_, which holds a state per clip
 * name. The public fields can change at any time, so syncStates runs before the calls that start
 * or look up a clip and adds states for the clips that lack one. Time moves only through advance,
 * which the animation subsystem calls for each component on the live list between awake and
 * onDestroy.
 */
#include "platform/anim/animation.h"

#include "platform/anim/internal/anim_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace dig {

const std::vector<Animation*>& Animation::all() {
    return LiveList<Animation>::items();
}

void Animation::awake() {
    LiveList<Animation>::add(this);
    syncStates();
}
void Animation::onDestroy() {
    LiveList<Animation>::remove(this);
}

// Clips set in fields after creation get their states on first use.
void Animation::syncStates() {
    // Only a name the player doesn't know is added, so existing states are left as they are,
    // including a speed set earlier. A second clip under a name already taken is passed over.
    if (!clip.empty() && !player_.find(clip.name())) player_.add(clip, clip.name());
    for (const AnimationClip& c : clips)
        if (!c.empty() && !player_.find(c.name())) player_.add(c, c.name());
}

void Animation::start() {
    syncStates();
    // A clip that a script started before this point keeps playing; the default doesn't replace
    // it.
    if (playAutomatically && !clip.empty() && !player_.isPlaying()) Play();
}

bool Animation::Play() {
    syncStates();
    if (clip.empty()) return false;
    return player_.play(clip.name());
}

bool Animation::PlayClip(const std::string& name) {
    syncStates();
    if (player_.play(name)) return true;
    Log::error(gameObject().path() + ": the animation has no clip " + name);
    return false;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    syncStates();
    if (!player_.find(name)) {
        Log::error(gameObject().path() + ": the animation has no clip " + name);
        return;
    }
    player_.crossFade(name, fadeLength);
}

void Animation::Stop() {
    player_.stop();
}
void Animation::StopClip(const std::string& name) {
    player_.stop(name);
}
bool Animation::isPlaying() const {
    return player_.isPlaying();
}
bool Animation::IsPlaying(const std::string& name) const {
    return player_.isPlaying(name);
}

void Animation::AddClip(const AnimationClip& c, const std::string& name) {
    if (c.empty()) return;
    player_.add(c, name.empty() ? c.name() : name);
    bool listed = false;
    // Clips are equal when they share the same data, so the list holds a clip once even if it is
    // added under several names. Being listed also gives it a state under its own name at the next
    // sync: adding "walk" as "step" makes "step" now and "walk" later.
    for (const AnimationClip& x : clips)
        listed |= x == c;
    if (!listed) clips.push_back(c);
}

AnimationState* Animation::state(const std::string& name) {
    syncStates();
    return player_.find(name);
}

void Animation::SetSpeed(const std::string& name, float speed) {
    // An unknown name is ignored without a log line, unlike in PlayClip and CrossFade.
    if (AnimationState* s = state(name)) s->speed = speed;
}

void Animation::advance(float dt) {
    if (!isActiveAndEnabled()) return;
    player_.advance(gameObject(), dt);
}

void Animation::describe(TypeBuilder<Animation>& t) {
    t.property<bool>(
         "enabled", [](Animation& a) { return a.enabled(); },
         [](Animation& a, const bool& on) { a.setEnabled(on); })
        .field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .property<bool>("isPlaying", [](Animation& a) { return a.isPlaying(); })
        .op("Play", &Animation::Play)
        .op("PlayClip", &Animation::PlayClip)
        .op("CrossFade", &Animation::CrossFadeDefault)
        .op("Stop", &Animation::Stop)
        .op("StopClip", &Animation::StopClip)
        .op("SetSpeed", &Animation::SetSpeed);
}

}  // namespace dig
