/*
 * Tilts a part about its local x axis to the slider's value on each physics step. Once reset is
 * set, only the slider moves, so the part keeps its last angle.
 */
#include "missions/crane/SliderFront.h"

#include "platform/engine/transform.h"
#include "platform/ui/slider.h"

namespace dig {

void SliderFront::fixedUpdate() {
    Slider* s = myCraneScroll.get();
    if (!s) return;
    const float v = s->value();
    if (!reset) {
        transform().setLocalEulerAngles({v, 0, 0});
        return;
    }
    // The step is subtracted above 0 and added below it, so 5 becomes 4.99 and -5 becomes -4.99.
    if (v > 0)
        s->setValue(v - kCreep);
    else if (v < 0)
        s->setValue(v + kCreep);
    else
        s->setValue(0);
}

void SliderFront::describe(TypeBuilder<SliderFront>& t) {
    t.field("myCraneScroll", &SliderFront::myCraneScroll);
    t.field("upperlimit", &SliderFront::upperlimit);
    t.field("lowerlimit", &SliderFront::lowerlimit);
    t.field("reset", &SliderFront::reset);
    t.field("toggle", &SliderFront::toggle);
    t.op("OnDragStart", &SliderFront::OnDragStart);
    t.op("OnDragEnd", &SliderFront::OnDragEnd);
}

}  // namespace dig
