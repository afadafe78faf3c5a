#include "platform/engine/player_settings.h"
#include "platform/engine/subsystem.h"
#include "platform/engine/world.h"
#include "platform/store/module.h"
#include "platform/store/settings_store.h"

namespace dig {

namespace {
// Hands the frame's writes to the profile's writer, last in the frame: the writes of the
// scene loaded at the frame's end belong to it too. The player's settings file follows.
class StoreFrameEnd : public Subsystem {
  public:
    const char* subsystemName() const override { return "store"; }
    void endFrame() override {
        SettingsStore::endFrame();
        PlayerSettings::endFrame();
    }
};
}  // namespace

void registerStoreModule() {
    static StoreFrameEnd store;
    World::get().addSubsystem(&store);
}

}  // namespace dig
