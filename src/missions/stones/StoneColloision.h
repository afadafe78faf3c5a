// On each stone the bucket can release: counts where released stones land. A stone that lands
// on the ground stays where it lies and counts a failure (the second one is game over); one
// that lands in the truck's load space or on the excavator's back stays there and counts a
// success (the third one finishes the level).
//
// Only a stone's first landing counts: frozen where it landed, it is not counted again when
// something later runs into it. Both counters belong to the play of the level: they are
// cleared when the level scene loads (a restart loads it again), not when a stone is first
// shown, so that the landings of all the stones of one play add up.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "state/mission_flags.h"

namespace dig {

// Its counters `faillevel` and `Successlevel`: state/mission_flags.h.
class StoneColloision : public Component, public StoneColloisionState {
  public:
    static constexpr int kGroundLandingsToFail = 2;
    static constexpr int kLoadsToWin = 3;

    void onCollisionEnter(const Collision& collision) override;
    bool landed() const { return landed_; }

    // Both counters back to 0: a play of the level begins.
    static void resetCounts();

  private:
    bool landed_ = false;
};

}  // namespace dig
