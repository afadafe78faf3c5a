// A crane part turned by an on-screen slider (the turntable, slewed about its local y axis):
// while the player drags, the part follows the slider's value in degrees; after the drag the
// part stays where it was let go and the slider creeps back towards its rest.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Slider;

class Example : public Component {
  public:
    Ref<Slider> myCraneScroll;
    bool reset = false;  // a drag has ended: the slider creeps back

    void start() override { reset = false; }
    void fixedUpdate() override;
    void OnDragStart() { reset = false; }
    void OnDragEnd() { reset = true; }

    static constexpr float kCreep = 0.009f;  // slider value per physics step
    static constexpr float kRest = 0.5f;     // where a slider that reached 0 is put back

    static void describe(TypeBuilder<Example>& t);
};

}  // namespace dig
