// A small state animator: bool parameters choose which looping clip plays. While parameter
// i of `parameters` is true (the first true one wins), clip i of `stateClips` plays; with
// none true, `defaultClip` plays (the idle loop). Switching cross-fades over `fadeLength`.
// States loop whatever their clip file says, except a clip marked ClampForever, which plays
// once and holds its last pose while its state lasts (running off and staying away).
// Disabling the animator stops it where it is; enabling it resumes.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/clip_player.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class Animator : public Component {
  public:
    AnimationClip defaultClip;
    std::vector<std::string> parameters;
    std::vector<AnimationClip> stateClips;
    float fadeLength = 0.2f;
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // The clip playing now ("" when none).
    std::string currentState() const;
    bool isPlaying() const;

    void onEnable() override;
    void awake() override;
    void onDestroy() override;
    void advance(float dt);

    static void describe(TypeBuilder<Animator>& t);
    static const std::vector<Animator*>& all();

  private:
    void choose();
    std::vector<bool> values_;
    std::string current_;
    ClipPlayer player_;
};

}  // namespace dig
