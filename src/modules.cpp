// Every module the game is built from registers here, platform first, game last; then the
// order of the subsystems inside each frame phase is set.
#include "platform/engine/modules.h"

#include <string>
#include <vector>

#include "level/module.h"
#include "menus/module.h"
#include "missions/combat/module.h"
#include "missions/destruction/module.h"
#include "missions/module.h"
#include "platform/anim/module.h"
#include "platform/audio/module.h"
#include "platform/crypto/module.h"
#include "platform/engine/world.h"
#include "platform/input/module.h"
#include "platform/mesh/module.h"
#include "platform/minigames/module.h"
#include "platform/nav/module.h"
#include "platform/physics/module.h"
#include "platform/render/module.h"
#include "platform/sdk/module.h"
#include "platform/store/module.h"
#include "platform/ui/module.h"
#include "platform/vehicle/module.h"
#include "services/module.h"
#include "state/module.h"

namespace dig {

namespace {

// The order of the subsystems inside each phase of a frame, first to last, by subsystem name.
// This list is the order, not the order in which the modules below register them. The engine
// test subsystem_order_test.cpp holds the same lists and fails when they drift apart, or when
// a subsystem does something in a phase that is not named there.
struct PhaseOrder {
    Phase phase;
    std::vector<std::string> names;
};
const PhaseOrder kPhaseOrder[] = {
    // The events pushed since the last frame become key and pointer state; then the camera
    // shake of the last picture is undone and movies advance (real time).
    {Phase::BeginFrame, {"input", "animation"}},
    {Phase::FixedStep, {"physics"}},
    // Clicks reach their widgets, then the ad simulation advances (real time).
    {Phase::BeforeUpdate, {"ui", "ads"}},
    // The vehicle cameras follow where the scripts left things, sounds advance, animations and
    // particles are sampled, the ad overlay follows the ad state, and last the GUI draw list
    // is emptied for the onGUI walk that comes next.
    {Phase::AfterLateUpdate, {"vehicle cameras", "audio", "animation", "ads", "gui"}},
    // The camera shake, for the picture only; then the notices for the player, over it all.
    {Phase::GuiPass, {"animation", "notices"}},
    // Input edges are cleared and a finished movie unblocks the UI; last, the frame's writes
    // of saved progress go to the profile's writer.
    {Phase::EndFrame, {"input", "animation", "store"}},
    {Phase::SceneUnloading, {"navigation", "ui"}},
    // Once a scene has loaded (and on a reset) the meshes of the scenes left behind go.
    {Phase::SceneLoaded, {"StoneCounterReset", "meshes"}},
    {Phase::ResetWorld,
     {"physics", "vehicle cameras", "navigation", "input", "audio", "ui", "gui", "animation",
      "meshes"}},
};

}  // namespace

void registerAllModules() {
    static bool done = false;
    if (done) return;
    done = true;
    registerEngineModule();
    registerStoreModule();
    registerMeshModule();
    registerPhysicsModule();
    registerVehicleModule();
    registerNavModule();
    registerInputModule();
    registerAudioModule();
    registerUiModule();
    registerAnimModule();
    registerCryptoModule();
    registerRenderModule();
    registerStateModule();
    registerLevelModule();
    registerDestructionModule();
    registerCombatModule();
    registerSdkModule();
    registerMiniGamesModule();
    registerServicesModule();
    registerMissionsModule();
    registerMenusModule();
    for (const PhaseOrder& o : kPhaseOrder)
        World::get().setPhaseOrder(o.phase, o.names);
}

}  // namespace dig
