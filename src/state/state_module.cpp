// Every shared flag of the game, declared once: its owner and name as scenarios write them
// ("expect static GamePlay.ExcavatorOn false") and the default it has at program start and
// after every reset. The variables are the static members of the structs in this folder.
#include "state/level_flags.h"
#include "state/menu_flags.h"
#include "state/mission_flags.h"
#include "state/module.h"
#include "state/service_flags.h"
#include "state/shared_flags.h"

namespace dig {

// Pairs text names with the addresses of static variables, so that code holding only an owner and
// a name can reach the variable. Control runs straight down: a SharedFlags object is made for each
// owner, and the add calls chain on it, each handing over a name, a pointer and a default. The
// functions and tests that use the flags share these same variables through the structs.
// ConsentValue starts at -1 and not 0, so going back to the defaults is not the same as clearing
// everything to zero.
void registerStateModule() {
    // ---------------------------------------------------------------- level
    SharedFlags("GameSetup")
        .add("goalAchievedCount", &GameSetupState::goalAchievedCount, 0)
        .add("isLevelFinish", &GameSetupState::isLevelFinish, false)
        .add("isCrashed", &GameSetupState::isCrashed, false)
        .add("gameOver", &GameSetupState::gameOver, false)
        .add("pauseActive", &GameSetupState::pauseActive, false)
        .add("adShow", &GameSetupState::adShow, false);
    SharedFlags("VehicleStandardInput")
        .add("Drilling", &VehicleStandardInputState::Drilling, false)
        .add("Cutter", &VehicleStandardInputState::Cutter, false);
    // The SharedFlags object is a temporary that is gone at the semicolon, so what add records has
    // to be kept outside it.
    SharedFlags("PlayerSelection").add("SelectCount", &PlayerSelectionState::SelectCount, 0);
    SharedFlags("TankSelection").add("TankSelectCount", &TankSelectionState::TankSelectCount, 0);

    // ---------------------------------------------------------------- missions
    SharedFlags("GamePlay")
        .add("pickedUp", &GamePlayState::pickedUp, false)
        .add("pickingpaoitstart", &GamePlayState::pickingpaoitstart, false)
        .add("ExcavatorOn", &GamePlayState::ExcavatorOn, false);
    // Pingpong below has the same three names, and only the owner tells them apart. When copying
    // such a block, change the owner text and the struct in every pointer, or two names would lead
    // to one variable.
    SharedFlags("Slicer")
        .add("isReached", &SlicerState::isReached, false)
        .add("reachCount", &SlicerState::reachCount, 0)
        .add("pickedUp", &SlicerState::pickedUp, false);
    SharedFlags("Pingpong")
        .add("isReached", &PingpongState::isReached, false)
        .add("reachCount", &PingpongState::reachCount, 0)
        .add("pickedUp", &PingpongState::pickedUp, false);
    SharedFlags("DumperParking").add("pickedUp", &DumperParkingState::pickedUp, false);
    SharedFlags("StonePicker")
        .add("Empty", &StonePickerState::Empty, false)
        .add("i", &StonePickerState::i, 0);
    // The texts are matched as written, and the compiler does not compare them with the member
    // names. Changing a letter here breaks the scenario lines that use the present spelling,
    // without a build error.
    SharedFlags("StoneColloision")
        .add("faillevel", &StoneColloisionState::faillevel, 0)
        .add("Successlevel", &StoneColloisionState::Successlevel, 0);
    SharedFlags("MissionStory")
        .add("GameStarted", &MissionStoryState::GameStarted, false)
        .add("fromIntro", &MissionStoryState::fromIntro, false);
    SharedFlags("NavMeshMovement").add("canMove", &NavMeshMovementState::canMove, false);

    // ---------------------------------------------------------------- menus
    SharedFlags("MainMenu").add("isBackToMainMenu", &MainMenuState::isBackToMainMenu, false);
    SharedFlags("SettingsScreen").add("isOpen", &SettingsScreenState::isOpen, false);
    SharedFlags("MissionSelection").add("MissionSelect", &MissionSelectionState::MissionSelect, 0);
    SharedFlags("MissionFifthSelection")
        .add("CombatLevel", &MissionFifthSelectionState::CombatLevel, 0);
    SharedFlags("LevelSelection").add("LevelSelect", &LevelSelectionState::LevelSelect, 0);
    SharedFlags("AdsConsentFirstController")
        .add("firstcount", &AdsConsentFirstControllerState::firstcount, 0);
    // The default is an std::string object and not a bare literal, so it has the type of a text
    // value and not that of a char pointer.
    SharedFlags("Privacy_PolicyUIText")
        .add("result", &Privacy_PolicyUITextState::result, std::string())
        .add("check", &Privacy_PolicyUITextState::check, false);
    SharedFlags("PrivacyTextGetter")
        .add("privacy_Content", &PrivacyTextGetterState::privacy_Content, std::string());
    SharedFlags("PrivacyPolicyHandler")
        .add("isPanelActive", &PrivacyPolicyHandlerState::isPanelActive, false);

    // ---------------------------------------------------------------- services
    SharedFlags("CustomAnalytics").add("ConsentValue", &CustomAnalyticsState::ConsentValue, -1);
    SharedFlags("BackToMainMenuAd").add("isBack", &BackToMainMenuAdState::isBack, false);
    SharedFlags("RewardedVideo").add("RewardNo", &RewardedVideoState::RewardNo, 0);
    SharedFlags("ExchangeCoins")
        .add("IsExchangeCoins", &ExchangeCoinsState::IsExchangeCoins, false);
    // A static member added to one of the structs is not picked up by itself: it needs an add call
    // under its owner here before it can be reached by name.
    SharedFlags("GetFreeTurn").add("IsGetFreeTurn", &GetFreeTurnState::IsGetFreeTurn, false);
}

}  // namespace dig
