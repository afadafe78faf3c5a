// A flashing beacon: its lamp (a mesh renderer, lit or not) swings between `dimColor` and
// `brightColor` once every `period` seconds, either blinking (bright for `onFraction` of the
// period) or pulsing smoothly. It keeps flashing while the game is frozen, as a beacon on a
// parked machine does, so it counts real time. A given `light` has its intensity varied between
// `minIntensity` and `maxIntensity` the same way.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Light;
class MeshRenderer;

class FlashLight : public Component {
  public:
    Ref<MeshRenderer> lamp;  // the one on this object when empty
    Ref<Light> light;        // optional
    Color brightColor{1, 0.62f, 0.08f, 1};
    Color dimColor{0.35f, 0.17f, 0.03f, 1};
    float period = 0.9f;       // seconds of real time for one flash
    float onFraction = 0.45f;  // blinking: bright for this part of the period
    bool pulse = false;        // a smooth swell instead of a blink
    float phase = 0;           // 0..1, so that two beacons flash in turn
    float minIntensity = 0, maxIntensity = 1;

    void start() override;
    void update() override;
    // How bright at a time (0 dim, 1 bright).
    float level(double seconds) const;

    static void describe(TypeBuilder<FlashLight>& t);

  private:
    double clock_ = 0;  // real seconds since start
};

}  // namespace dig
