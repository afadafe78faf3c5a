#include "platform/engine/game_time.h"
#include "platform/engine/player_settings.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/subsystem.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/input_actions.h"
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

    auto sensitivity = [](const char* key, const char* label) {
        SettingDef d;
        d.key = key;
        d.label = label;
        d.number = 1;
        d.min = 0.5f;
        d.max = 2;
        d.step = 0.1f;
        d.format = "times";
        PlayerSettings::define(d);
    };
    sensitivity("controls.steerSensitivity", "Steering sensitivity");
    sensitivity("controls.armSensitivity", "Arm sensitivity");
    SettingDef pattern;
    pattern.key = "controls.armPattern";
    pattern.label = "Arm sticks";
    pattern.kind = SettingKind::Choice;
    pattern.choices = {"ISO", "SAE"};
    PlayerSettings::define(pattern);
    InputActions::defineSettings();
    SettingDef rumble;
    rumble.key = "controls.vibration";
    rumble.label = "Pad vibration";
    rumble.kind = SettingKind::Toggle;
    rumble.toggle = true;
    PlayerSettings::define(rumble);
}

}  // namespace dig
