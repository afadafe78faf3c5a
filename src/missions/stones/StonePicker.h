// The excavator bucket's stone loading. Touching a loose stone ("LittleStone") with an empty
// bucket hides it and shows the next stone copy held in the bucket; the drop button lets that
// copy go: it gets a body and a convex collider, leaves the bucket where it is and falls.
// The number of loads per level is the number of copies.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class StonePicker : public Component {
  public:
    static bool Empty;  // the bucket holds no stone
    static int i;       // next copy in DummyStones = stones released so far

    std::vector<Ref<GameObject>> DummyStones;  // copies under the bucket, shown one per load
    Ref<GameObject> DropButton;                // the on-screen drop button

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void ButtonPress();

    static void describe(TypeBuilder<StonePicker>& t);
    static void registerShared();
};

}  // namespace dig
