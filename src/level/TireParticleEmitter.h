// Dust thrown up behind a driven wheel: the particle system's emission is on while the vehicle
// rolls faster than `minSpeed` with a wheel on the ground, and its rate grows with the speed up
// to `maxRate` at `fullSpeed`. Off when the vehicle stands, flies or the game is frozen.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class ParticleSystem;
class VehicleController;

class TireParticleEmitter : public Component {
  public:
    Ref<VehicleController> vehicle;  // the first one above this object when empty
    Ref<ParticleSystem> particles;   // the one on this object when empty
    float minSpeed = 1.5f;           // m/s
    float fullSpeed = 12;            // m/s
    float maxRate = 40;              // particles a second at full speed

    void start() override;
    void update() override;

    static void describe(TypeBuilder<TireParticleEmitter>& t);
};

}  // namespace dig
