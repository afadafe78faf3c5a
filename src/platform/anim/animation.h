// Clip animation on a scene object (the legacy kind): named clips, a default clip played on
// start when playAutomatically, play by name, cross-fade, stop, and per-clip states whose
// speed can freeze a clip (0). Time is game time: a paused game holds every animation.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/clip_player.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class Animation : public Component {
  public:
    AnimationClip clip;                // the default clip
    std::vector<AnimationClip> clips;  // every clip it can play (the default is added)
    bool playAutomatically = true;

    bool Play();                             // the default clip
    bool PlayClip(const std::string& name);  // by name
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    void CrossFadeDefault(const std::string& name) { CrossFade(name, 0.3f); }
    void Stop();  // all clips; the pose stays
    void StopClip(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Adds a clip under its own name (or another).
    void AddClip(const AnimationClip& c, const std::string& name = "");
    // The state of a clip by name; null when the animation has no such clip.
    AnimationState* state(const std::string& name);
    // Freezes (0) or runs a clip's state (1 = normal speed).
    void SetSpeed(const std::string& name, float speed);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void advance(float dt);

    static void describe(TypeBuilder<Animation>& t);
    static const std::vector<Animation*>& all();

  private:
    void syncStates();
    ClipPlayer player_;
};

}  // namespace dig
