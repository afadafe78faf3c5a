// The excavator bucket's stone loading. Touching a loose stone ("LittleStone") with an empty
// bucket hides it and shows the next stone copy held in the bucket; the drop button lets that
// copy go: it gets a body and a convex collider, leaves the bucket where it is and falls.
// The number of loads per level is the number of copies.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/mission_flags.h"

namespace dig {

// Its shared flags `Empty` and `i` (stones released so far): state/mission_flags.h.
class StonePicker : public Component, public StonePickerState {
  public:
    std::vector<Ref<GameObject>> DummyStones;  // copies under the bucket, shown one per load
    Ref<GameObject> DropButton;                // the on-screen drop button

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void ButtonPress();

    static void describe(TypeBuilder<StonePicker>& t);
};

}  // namespace dig
