// Debris: on start, an explosion sound plays at the object and `Num` copies of the piece
// template are thrown out around it. Each piece appears up to 1 m to the sides and from 1 m
// below to 1.9 m above the object (steps of 0.1 m), gets the size `Scale` (or a random whole
// size below it), one random push of at most `Force` per axis if it has a rigid body, and is
// removed after `LifeTimeObject` seconds of game time.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace dig {

class ExplosionObject : public Component {
  public:
    Vec3 Force{};
    TemplateRef PieceTemplate;
    int Num = 0;
    int Scale = 20;
    std::vector<AudioClip> Sounds;
    float LifeTimeObject = 2;
    bool RandomScale = false;

    void start() override;

    static void describe(TypeBuilder<ExplosionObject>& t);
};

// A vector with each component random in [-limit, limit] (the limit's sign does not matter).
Vec3 randomWithin(Vec3 limit);

}  // namespace dig
