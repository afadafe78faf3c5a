/*
 * Turns a part about its local y axis to the slider's value on each physics step, until reset
 * makes it move the slider instead and leave the part alone.
 */
#include "missions/crane/Example.h"

#include "platform/engine/transform.h"
#include "platform/ui/slider.h"

namespace dig {

void Example::fixedUpdate() {
    Slider* s = myCraneScroll.get();
    if (!s) return;
    const float v = s->value();
    if (!reset) {
        transform().setLocalEulerAngles({0, v, 0});
        return;
    }
    // From 0.5 the next step gives 0.491.
    if (v > 0)
        s->setValue(v - kCreep);
    else if (v < 0)
        s->setValue(v + kCreep);
    else
        s->setValue(kRest);
}

void Example::describe(TypeBuilder<Example>& t) {
    t.field("myCraneScroll", &Example::myCraneScroll);
    t.field("reset", &Example::reset);
    t.op("OnDragStart", &Example::OnDragStart);
    t.op("OnDragEnd", &Example::OnDragEnd);
}

}  // namespace dig
