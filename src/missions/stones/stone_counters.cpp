#include "missions/stones/stone_counters.h"

#include "missions/stones/StoneColloision.h"
#include "platform/engine/subsystem.h"
#include "platform/engine/world.h"

namespace dig {

namespace {
class StoneCounterReset : public Subsystem {
  public:
    const char* subsystemName() const override { return "StoneCounterReset"; }
    // Runs after the new scene's objects woke and before their first start, so no landing of
    // the new play can come before it.
    void sceneLoaded(Scene&) override { StoneColloision::resetCounts(); }
};
}  // namespace

void installStoneCounterReset() {
    static StoneCounterReset reset;
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::get().addSubsystem(&reset);
}

}  // namespace dig
