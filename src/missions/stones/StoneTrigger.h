// A trigger volume that waits for the stone tagged "MyStone": the stone is held where it
// entered, the end set piece appears, the level's canvas goes, and 2 s later the level is won.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class GameSetup;

class StoneTrigger : public Component {
  public:
    Ref<GameSetup> Set;        // the level controller
    Ref<GameObject> EndCars;   // shown when the stone arrives
    Ref<GameObject> mycanvas;  // hidden when the stone arrives

    void onTriggerEnter(Collider& Other) override;
    void Success();

    static void describe(TypeBuilder<StoneTrigger>& t);
};

}  // namespace dig
