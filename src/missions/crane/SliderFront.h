// A crane part tilted by an on-screen slider (the boom, raised and lowered about its local x
// axis): while the player drags, the part follows the slider's value in degrees; after the
// drag the part stays where it was let go and the slider creeps back towards 0.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Slider;

class SliderFront : public Component {
  public:
    Ref<Slider> myCraneScroll;
    float upperlimit = 0;  // kept for the scene: the slider's own range is what holds the part
    float lowerlimit = 0;
    bool reset = false;  // a drag has ended: the slider creeps back
    bool toggle = false;

    void fixedUpdate() override;
    void OnDragStart() { reset = false; }
    void OnDragEnd() { reset = true; }

    static constexpr float kCreep = 0.01f;  // slider value per physics step

    static void describe(TypeBuilder<SliderFront>& t);
};

}  // namespace dig
