// An explosion sound: on start, one of its clips, picked at random, plays once where the
// object is. `Force` and `Radius` are kept for the scenes that set them; the sound is all
// this component does.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class Explosion : public Component {
  public:
    int Force = 0;
    int Radius = 0;
    std::vector<AudioClip> Sounds;

    void start() override;

    static void describe(TypeBuilder<Explosion>& t);
};

// Plays one clip of the list, chosen uniformly, once at a point; nothing for an empty list.
void playRandomClipAt(const std::vector<AudioClip>& clips, Vec3 position);

}  // namespace dig
