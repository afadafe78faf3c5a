// The out-of-tries panel: a rewarded video watched to the end while it is open unlocks its
// free-turn button, which gives the tries back once and locks itself again.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "state/service_flags.h"

namespace dig {

// Its shared flag `IsGetFreeTurn` (the panel is shown): state/service_flags.h.
class GetFreeTurn : public Component, public GetFreeTurnState {
  public:
    void onEnable() override;
    void onDisable() override;

    void LoadScene(int index);
    // The free-turn button: the tries back, the video used up (the button locked and the next
    // video asked for), the panel closed.
    void TakeFreeTurn();

    static void describe(TypeBuilder<GetFreeTurn>& t);
};

}  // namespace dig
