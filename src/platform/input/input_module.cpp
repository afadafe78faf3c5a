#include "platform/engine/game_time.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/subsystem.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/module.h"

namespace dig {

namespace {
// Applies the pushed events at the start of a frame and clears the edges at its end.
class InputSubsystem : public Subsystem {
  public:
    const char* subsystemName() const override { return "input"; }
    void beginFrame() override { Input::beginFrame(Time::unscaledDeltaTime()); }
    void endFrame() override { Input::endFrame(); }
    void resetWorld() override { Input::reset(); }
};
}  // namespace

void registerInputModule() {
    static InputSubsystem input;
    World::get().addSubsystem(&input);
    ResetRegistry::add("Input", [] { Input::reset(); });
}

}  // namespace dig
