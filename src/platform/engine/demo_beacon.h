// A demo component for the engine's demo scene (content/scenes/demo.json), not used by the
// game: it turns its object, blinks a lamp on a repeating delayed call, places a copy of a
// template above itself on start, and counts the steps of a timed sequence.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class DemoBeacon : public Component {
  public:
    float spinSpeed = 45;                  // degrees per second of game time, about the vertical
    float blinkDelay = 1;                  // seconds until the first blink, then between blinks
    Ref<GameObject> lamp;                  // shown while the beacon is lit
    std::vector<Ref<GameObject>> watched;  // objects the demo scenario looks at through the beacon
    TemplateRef marker;                    // placed 2 m above the beacon on start
    Ref<GameObject> placed;                // that copy
    int blinks = 0;
    bool lit = false;
    int pulses = 0;

    static int totalBlinks;  // every beacon's blinks since the program started (or the reset)

    void start() override;
    void update() override;

    void Blink();
    void Stop();               // no more blinks
    Routine Pulse(int times);  // one pulse at once, then one every half second
    static void ResetCount();

    static void describe(TypeBuilder<DemoBeacon>& t);
    static void registerDemo();
};

}  // namespace dig
