/*
 * Makes the level layer known to the engine through one function, registerLevelModule(). It
 * defines the arm assist setting, adds the content manager's pointer to the shared flags, gives
 * the vehicle camera its source for the chosen machine, and registers the layer's components under
 * their string names. It creates no components itself.
 */
#include "level/Animationtexture.h"
#include "level/CameraFollow.h"
#include "level/CameraPlay.h"
#include "level/ControlsFit.h"
#include "level/ExcavatorChoice.h"
#include "level/FanRotate.h"
#include "level/FlashLight.h"
#include "level/GameSetup.h"
#include "level/GunSelection.h"
#include "level/InstructionPanel.h"
#include "level/KeyBindingList.h"
#include "level/KeyHint.h"
#include "level/LevelBrief.h"
#include "level/LevelChange.h"
#include "level/LookAt.h"
#include "level/MiniMapCameraFollow.h"
#include "level/MultiResObject.h"
#include "level/My_LevelManager.h"
#include "level/ObjectRotation.h"
#include "level/PlayerSelection.h"
#include "level/RadarSystem.h"
#include "level/ResetpointScript.h"
#include "level/Rotatearound.h"
#include "level/SettingsScreen.h"
#include "level/SliderMenu.h"
#include "level/SmoothCameraOrbit.h"
#include "level/TankSelection.h"
#include "level/TireParticleEmitter.h"
#include "level/TopBarLayout.h"
#include "level/VehicleNitro.h"
#include "level/VehicleStandardInput.h"
#include "level/WheelRotate.h"
#include "level/lookatslicer.h"
#include "level/module.h"
#include "platform/engine/player_settings.h"
#include "platform/engine/reflection.h"
#include "platform/vehicle/excavator_arm.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "state/shared_flags.h"

namespace dig {

// The selection source set further down is a function rather than a number: it reads SelectCount
// when it is called, so a machine chosen later is seen. Passing the value itself would fix the
// choice at the moment of registration.
void registerLevelModule() {
    // The arm assist of the excavator's arm (platform/vehicle/excavator_arm.h) is the player's
    // choice; defined here, after the input's settings, its row follows theirs on CONTROLS.
    SettingDef assist;
    // The key comes from ExcavatorArm's own constant, so the setting and the arm share one
    // spelling.
    assist.key = ExcavatorArm::kAssistSetting;
    // The label is the text for the player; the key above is what identifies the setting, so the
    // wording can change without touching it.
    assist.label = "Arm assist";
    assist.kind = SettingKind::Toggle;
    // Assist is off by default.
    assist.toggle = false;
    PlayerSettings::define(assist);
    // The string is the name the type is looked up by, as mover_link does with "MoveTowards". It
    // must keep its exact spelling and case even if the C++ class is renamed.
    Registry::registerComponent<GameSetup>("GameSetup");
    // The flags are declared in state/; the scene's content manager is cleared with them.
    SharedFlags("My_LevelManager").add("instance", &My_LevelManager::instance, nullptr);
    // Only the type's name is given here. Its fields and operations are named in the class's own
    // describe(), so a new field is added there and needs no change in this list.
    Registry::registerComponent<VehicleStandardInput>("VehicleStandardInput");
    Registry::registerComponent<My_LevelManager>("My_LevelManager");
    Registry::registerComponent<ResetpointScript>("ResetpointScript");
    Registry::registerComponent<LevelChange>("LevelChange");
    Registry::registerComponent<LevelBrief>("LevelBrief");
    Registry::registerComponent<InstructionPanel>("InstructionPanel");
    Registry::registerComponent<TopBarLayout>("TopBarLayout");
    Registry::registerComponent<ControlsFit>("ControlsFit");
    Registry::registerComponent<PlayerSelection>("PlayerSelection");
    Registry::registerComponent<TankSelection>("TankSelection");
    Registry::registerComponent<GunSelection>("GunSelection");
    Registry::registerComponent<ExcavatorChoice>("ExcavatorChoice");
    Registry::registerComponent<SettingsScreen>("SettingsScreen");
    Registry::registerComponent<KeyBindingList>("KeyBindingList");
    Registry::registerComponent<KeyHint>("KeyHint");
    // The level's cameras follow the machine chosen in the shop.
    VehicleCameraController::setSelectionSource([] { return PlayerSelectionState::SelectCount; });
    Registry::registerComponent<CameraFollow>("CameraFollow");
    Registry::registerComponent<MiniMapCameraFollow>("MiniMapCameraFollow");
    Registry::registerComponent<CameraPlay>("CameraPlay");
    Registry::registerComponent<LookAt>("LookAt");
    // A separate component beside LookAt, not a kind of it: it derives straight from Component, so
    // it needs its own registration.
    Registry::registerComponent<lookatslicer>("lookatslicer");
    Registry::registerComponent<ObjectRotation>("ObjectRotation");
    Registry::registerComponent<WheelRotate>("WheelRotate");
    Registry::registerComponent<FanRotate>("FanRotate");
    Registry::registerComponent<Rotatearound>("Rotatearound");
    Registry::registerComponent<MultiResObject>("MultiResObject");
    Registry::registerComponent<RadarSystem>("RadarSystem");
    Registry::registerComponent<Animationtexture>("Animationtexture");
    Registry::registerComponent<FlashLight>("FlashLight");
    Registry::registerComponent<SliderMenu>("SliderMenu");
    Registry::registerComponent<SmoothCameraOrbit>("SmoothCameraOrbit");
    Registry::registerComponent<TireParticleEmitter>("TireParticleEmitter");
    // A further component needs its header included above as well as a line here, since the
    // template has to see the class itself and not just a forward declaration.
    Registry::registerComponent<VehicleNitro>("VehicleNitro");
}

}  // namespace dig
