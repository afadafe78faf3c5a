/*
 * Enters the menu components in the engine's registry, pairing each C++ type with a text name. The
 * function keeps no state of its own and does nothing but these calls. Its declaration sits in a
 * header of its own, so whoever calls it needs none of the component headers included here.
 */
#include "menus/AdsConsentFirstController.h"
#include "menus/BalanceText.h"
#include "menus/ComingSoonBadge.h"
#include "menus/GameId.h"
#include "menus/LevelMedals.h"
#include "menus/LevelSelection.h"
#include "menus/LoadingBar.h"
#include "menus/Locks.h"
#include "menus/MainMenu.h"
#include "menus/MenuPanel.h"
#include "menus/MiniGameIndex.h"
#include "menus/MissionFifthSelection.h"
#include "menus/MissionFourSelection.h"
#include "menus/MissionPickerSwitch.h"
#include "menus/MissionSelection.h"
#include "menus/MissionThreeSelection.h"
#include "menus/MissionTwoSelection.h"
#include "menus/MoreGames.h"
#include "menus/PopUp.h"
#include "menus/PrivacyPolicyHandler.h"
#include "menus/PrivacyTextGetter.h"
#include "menus/PrivacyTextPages.h"
#include "menus/Privacy_PolicyUIText.h"
#include "menus/RateUS.h"
#include "menus/SplashScreen.h"
#include "menus/module.h"
#include "platform/engine/reflection.h"

namespace dig {

// The menus' shared flags (`MainMenu.isBackToMainMenu`, `MissionSelection.MissionSelect`, ...)
// are declared in state/.
void registerMenusModule() {
    // The type and the string are given separately, and here they are spelled alike. Renaming a
    // class does not change its string, so the registered name stays the same until the string is
    // edited too. A new menu component needs both its header above and a call in this list.
    Registry::registerComponent<SplashScreen>("SplashScreen");
    Registry::registerComponent<MainMenu>("MainMenu");
    Registry::registerComponent<PopUp>("PopUp");
    Registry::registerComponent<RateUS>("RateUS");
    Registry::registerComponent<MoreGames>("MoreGames");
    Registry::registerComponent<MiniGameIndex>("MiniGameIndex");
    Registry::registerComponent<MissionSelection>("MissionSelection");
    Registry::registerComponent<LevelSelection>("LevelSelection");
    Registry::registerComponent<Locks>("Locks");
    Registry::registerComponent<LevelMedals>("LevelMedals");
    Registry::registerComponent<MissionTwoSelection>("MissionTwoSelection");
    Registry::registerComponent<MissionThreeSelection>("MissionThreeSelection");
    Registry::registerComponent<MissionFourSelection>("MissionFourSelection");
    // The name says "Fifth" where its neighbours count Two, Three, Four; the string follows the
    // class name exactly.
    Registry::registerComponent<MissionFifthSelection>("MissionFifthSelection");
    Registry::registerComponent<MissionPickerSwitch>("MissionPickerSwitch");
    Registry::registerComponent<BalanceText>("BalanceText");
    Registry::registerComponent<MenuPanel>("MenuPanel");
    Registry::registerComponent<LoadingBar>("LoadingBar");
    Registry::registerComponent<ComingSoonBadge>("ComingSoonBadge");
    Registry::registerComponent<AdsConsentFirstController>("AdsConsentFirstController");
    Registry::registerComponent<GameId>("GameId");
    // This component and `PrivacyTextGetter` both read the packaged privacy text but keep it in
    // separate shared state: this one in `result`, the other in `privacy_Content`. The underscore
    // is part of the registered name.
    Registry::registerComponent<Privacy_PolicyUIText>("Privacy_PolicyUIText");
    Registry::registerComponent<PrivacyTextGetter>("PrivacyTextGetter");
    Registry::registerComponent<PrivacyPolicyHandler>("PrivacyPolicyHandler");
    // Pages whatever text its source label holds, so it works with any component that fills that
    // label.
    Registry::registerComponent<PrivacyTextPages>("PrivacyTextPages");
}

}  // namespace dig
