// The out-of-tries panel: a rewarded video watched to the end while it is open unlocks its
// free-turn button, which gives the tries back once and locks itself again.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class GetFreeTurn : public Component {
  public:
    static bool IsGetFreeTurn;  // the panel is shown

    void onEnable() override;
    void onDisable() override;

    void LoadScene(int index);
    void WatchVideo();  // the watch-a-video button
    // The free-turn button: the tries back, the video used up (the button locked and the next
    // video asked for), the panel closed.
    void TakeFreeTurn();

    static void describe(TypeBuilder<GetFreeTurn>& t);
};

}  // namespace dig
