/*
 * Ties the mission scripts to the rest of the program in one call. It puts the excavator script's
 * static pointer among the shared flags, gives the level manager a callback for the skip button,
 * and registers the mission components under text names. No mission object is created here. The
 * callback looks up the excavator script only when it runs, so it can be installed before any
 * scene has one.
 */
#include "level/My_LevelManager.h"
#include "missions/crane/CraneButton.h"
#include "missions/crane/CraneCue.h"
#include "missions/crane/CraneParking.h"
#include "missions/crane/CraneSticks.h"
#include "missions/crane/Example.h"
#include "missions/crane/HookSwing.h"
#include "missions/crane/SliderFront.h"
#include "missions/cutscenes/AnimationPlay.h"
#include "missions/cutscenes/MissionStory.h"
#include "missions/drill/Slicer.h"
#include "missions/excavator/ExcavatorAnimationHandler.h"
#include "missions/excavator/ExcavatorControls.h"
#include "missions/excavator/ExcavatorIntro.h"
#include "missions/excavator/ExcavatorToolSet.h"
#include "missions/excavator/GamePlay.h"
#include "missions/module.h"
#include "missions/movers/MoveTowards.h"
#include "missions/movers/NavMeshMovement.h"
#include "missions/rock/Pingpong.h"
#include "missions/stones/DumperParking.h"
#include "missions/stones/StoneColloision.h"
#include "missions/stones/StonePicker.h"
#include "missions/stones/StoneTrigger.h"
#include "missions/stones/stone_counters.h"
#include "platform/engine/reflection.h"
#include "state/shared_flags.h"

namespace dig {

void registerMissionsModule() {
    // The missions' flags are declared in state/; the scene's mission script is cleared with
    // them.
    SharedFlags("GamePlay").add("instance", &GamePlay::instance, nullptr);
    // The level's skip button ends the excavator mission's intro.
    My_LevelManager::setIntroSkip([] {
        // The pointer is read at each call and not captured, so the callback follows whichever
        // script is current. In a scene without the excavator mission it is null and the skip does
        // nothing here.
        if (GamePlay* play = GamePlay::instance.get()) play->DestActive();
    });
    installStoneCounterReset();
    // Each string repeats its class name letter for letter, odd spellings such as StoneColloision
    // included. Renaming a class does not change its string, and changing the string changes the
    // name the component is registered under. A new mission component needs its header above and
    // its own line here.
    Registry::registerComponent<GamePlay>("GamePlay");
    Registry::registerComponent<ExcavatorControls>("ExcavatorControls");
    Registry::registerComponent<ExcavatorToolSet>("ExcavatorToolSet");
    Registry::registerComponent<ExcavatorIntro>("ExcavatorIntro");
    Registry::registerComponent<ExcavatorAnimationHandler>("ExcavatorAnimationHandler");
    Registry::registerComponent<DumperParking>("DumperParking");
    Registry::registerComponent<StonePicker>("StonePicker");
    Registry::registerComponent<StoneColloision>("StoneColloision");
    Registry::registerComponent<StoneTrigger>("StoneTrigger");
    Registry::registerComponent<Slicer>("Slicer");
    Registry::registerComponent<Pingpong>("Pingpong");
    Registry::registerComponent<CraneParking>("CraneParking");
    Registry::registerComponent<CraneButton>("CraneButton");
    Registry::registerComponent<CraneCue>("CraneCue");
    Registry::registerComponent<CraneSticks>("CraneSticks");
    Registry::registerComponent<SliderFront>("SliderFront");
    Registry::registerComponent<Example>("Example");
    Registry::registerComponent<HookSwing>("HookSwing");
    Registry::registerComponent<MoveTowards>("MoveTowards");
    Registry::registerComponent<NavMeshMovement>("NavMeshMovement");
    Registry::registerComponent<AnimationPlay>("AnimationPlay");
    Registry::registerComponent<MissionStory>("MissionStory");
}

}  // namespace dig
