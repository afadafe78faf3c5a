// Playback of clips on one object: states with time, speed and weight, cross-fades, and
// sampling into the transforms below the object. Shared by Animation and Animator.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace dig {

class GameObject;

// One clip's playback on an Animation (anim.state("Drop")->speed = 0 freezes it).
struct AnimationState {
    std::string name;
    AnimationClip clip;
    float time = 0;
    float speed = 1;
    float weight = 0;
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Default;
    float length() const { return clip.length(); }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }

    // Cross-fade bookkeeping.
    float fadeTarget = 0;
    float fadeRate = 0;  // weight per second; 0: no fade
};

class ClipPlayer {
  public:
    AnimationState* add(const AnimationClip& clip, const std::string& name);
    AnimationState* find(const std::string& name);
    const AnimationState* find(const std::string& name) const;
    std::vector<AnimationState>& states() { return states_; }

    bool play(const std::string& name);  // stops the others; does not rewind a playing state
    void crossFade(const std::string& name, float fadeLength);
    void stop();
    void stop(const std::string& name);
    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;

    // Advances by dt seconds and writes the pose into obj's transforms; runs clip events
    // passed over on obj's components.
    void advance(GameObject& obj, float dt);
    void sample(GameObject& obj);

  private:
    std::vector<AnimationState> states_;
};

}  // namespace dig
