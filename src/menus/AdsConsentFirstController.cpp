/*
 * Chooses at start between the consent panels and the direct way to the menu, by the saved
 * "ConsentAd" value. Pictures load in routines that run beside the buttons, so a picture may
 * finish after the player has moved on. The two tick operations only swap panels; consent is saved
 * by the OK operations. Both ways to the menu end in MainMenuWait, which shows the banner, waits
 * and loads the scene.
 */
#include "menus/AdsConsentFirstController.h"

#include "menus/PackagedPicture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/store/settings_store.h"
#include "services/QuenzarAds.h"
#include "state/progress_keys.h"

namespace dig {

namespace {
void show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* go = o.get()) go->setActive(shown);
}
}  // namespace

void AdsConsentFirstController::start() {
    // MainMenuWait counts game time, so a factor of 0 left by an earlier scene would keep the menu
    // from opening.
    Time::setTimeScale(1);
    if (SettingsStore::getInt(keys::ConsentAd) != 0) {
        show(consentad_untickpanel, false);
        startRoutine(loadPackagedPicture(UserSplash, "UserSplash.jpg"));
        startRoutine(MainMenuWait());
        return;
    }
    startRoutine(loadPackagedPicture(UserSplash, "UserSplash.jpg"));
    Consent1Load();
    Consent2Load();
}

void AdsConsentFirstController::Consent1Load() {
    // The splash stays hidden behind the consent question until On_consentokbutton shows it again.
    show(UserSplash, false);
    imagePath1 = "ConsentS1.jpg";
    Ref<GameObject> panel = consentad_untickpanel;
    startRoutine(loadPackagedPicture(panel, imagePath1, [panel] {
        // The key is read when the picture is ready, not when loading began: if OK was pressed
        // meanwhile, the panel must not come up over the splash. The lambda holds its own copy of
        // the reference.
        if (SettingsStore::getInt(keys::ConsentAd) == 0) show(panel, true);
    }));
}

void AdsConsentFirstController::Consent2Load() {
    imagePath2 = "ConsentS2.jpg";
    // No callback here: this panel is brought up by On_tickbutton, not by its picture.
    startRoutine(loadPackagedPicture(consenttad_tickpanel, imagePath2));
}

void AdsConsentFirstController::On_tickbutton() {
    show(consenttad_tickpanel, true);
    show(consentad_untickpanel, false);
}

void AdsConsentFirstController::On_Untickbutton() {
    show(consenttad_tickpanel, false);
    show(consentad_untickpanel, true);
}

void AdsConsentFirstController::On_consentokbutton() {
    show(UserSplash, true);
    show(consentad_untickpanel, false);
    show(consenttad_tickpanel, false);
    // Saved before the wait, so leaving during it does not bring the question back at the next
    // launch.
    SettingsStore::setInt(keys::ConsentAd, 1);
    startRoutine(MainMenuWait());
}

void AdsConsentFirstController::On_withdraw() {
    // Changes the saved value only; the panels return the next time start runs.
    SettingsStore::setInt(keys::ConsentAd, 0);
}

void AdsConsentFirstController::On_consentokMainbutton() {
    // Unlike On_consentokbutton, this saves the consent without touching the panels or starting
    // the way to the menu.
    SettingsStore::setInt(keys::ConsentAd, 1);
}

Routine AdsConsentFirstController::MainMenuWait() {
    // The facade guards its own SDK calls; no facade at all is the failure seen here.
    if (QuenzarAds* ads = QuenzarAds::Instance())
        ads->ShowBigBannerTopLeft();
    else
        Log::debug("Pre Splash Screen Fail ShowBigBannerTopLeft");
    co_await waitSeconds(kMenuWait);
    SceneManager::loadScene(1);
}

void AdsConsentFirstController::describe(TypeBuilder<AdsConsentFirstController>& t) {
    t.field("consentad_untickpanel", &AdsConsentFirstController::consentad_untickpanel)
        .field("consenttad_tickpanel", &AdsConsentFirstController::consenttad_tickpanel)
        .field("UserSplash", &AdsConsentFirstController::UserSplash)
        .field("imagePath1", &AdsConsentFirstController::imagePath1)
        .field("imagePath2", &AdsConsentFirstController::imagePath2)
        .op("Consent1Load", &AdsConsentFirstController::Consent1Load)
        .op("Consent2Load", &AdsConsentFirstController::Consent2Load)
        .op("On_tickbutton", &AdsConsentFirstController::On_tickbutton)
        .op("On_Untickbutton", &AdsConsentFirstController::On_Untickbutton)
        .op("On_consentokbutton", &AdsConsentFirstController::On_consentokbutton)
        .op("On_withdraw", &AdsConsentFirstController::On_withdraw)
        .op("On_consentokMainbutton", &AdsConsentFirstController::On_consentokMainbutton);
}

}  // namespace dig
