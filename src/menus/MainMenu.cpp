#include "menus/MainMenu.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "services/CustomAnalytics.h"
#include "services/QuenzarAds.h"
#include "state/menu_flags.h"
#include "state/progress_keys.h"

namespace dig {

namespace {
void show(const Ref<GameObject>& obj, bool shown) {
    if (obj) obj->setActive(shown);
}
bool shown(const Ref<GameObject>& obj) {
    return obj && obj->activeSelf();
}
// The scene the menu leaves for: the scene list makes it the mission selection, from which
// every mission's level picker is one choice away.
constexpr char kModeScene[] = "levelSelection";
}  // namespace

// A level left frozen (pause, a result dialog) hands a game-time factor of 0 to whatever
// loads next; the menu runs at normal speed.
void MainMenu::awake() {
    Time::setTimeScale(1);
}

void MainMenu::start() {
    if (SettingsStore::getInt(keys::InitialState) == 0) {
        SettingsStore::setInt(keys::CashPref, kFirstRunCoins);
        SettingsStore::setInt(keys::InitialState, 1);
    }
    exitActive = false;
    if (auto* own = gameObject().getComponent<AudioSource>()) audioSource = own;
}

void MainMenu::update() {
    const bool removed = SettingsStore::getInt(keys::AdsRemoved) == 1;
    if (removed) {
        if (Text* t = RemoveAdText.get()) t->text = "Ads are removed";
        show(removeAdsYesBtn, false);
    }
    show(removeAdsYesBtn, SettingsStore::getInt(keys::Diamonds) >= kRemoveAdsPrice && !removed);
    // The settings screen over the menu takes the back key itself.
    if (Input::getKeyUp(KeyCode::Escape) && !SettingsScreenState::isOpen) backKey();
}

// The back key steps back out of whatever is open, and on the main panel asks before quitting.
void MainMenu::backKey() {
    if (exitActive) {
        btn_no();
    } else if (shown(removeAdsDialogue)) {
        RemoveAdNo();
    } else if (shown(ModeSelection) && !shown(MainMenuDialogue)) {
        BackToMode();
        show(ModeSelection, false);
    } else {
        Exit();
    }
}

void MainMenu::click() {
    if (AudioSource* s = audioSource.get()) s->PlayOneShot(buttonSound);
}

void MainMenu::showMainButtons(bool on) {
    show(play, on);
    show(feedback_btn, on);
    show(moreapps, on);
    show(removeAdsBtn, on);
}

void MainMenu::btn_play() {
    CustomAnalytics::logLevelStarted("Play ", "MainMenu");
    isBackToMainMenu = true;
    click();
    show(MainMenuDialogue, false);
    show(ModeSelection, true);
}

void MainMenu::Mode_Selection() {
    SceneManager::loadScene(kModeScene);
}

void MainMenu::begin() {
    click();
    SceneManager::loadScene(kModeScene);
}

void MainMenu::BackToMode() {
    show(MainMenuDialogue, true);
}

void MainMenu::Exit() {
    CustomAnalytics::logLevelStarted("Exit ", "MainMenu");
    exitActive = true;
    show(exitBtn, false);
    show(settingsBtn, false);
    show(exitDialogue, true);
    showMainButtons(false);
}

void MainMenu::btn_no() {
    CustomAnalytics::logLevelStarted("Exit_No", "MainMenu");
    click();
    exitActive = false;
    show(exitBtn, true);
    show(settingsBtn, true);
    show(exitDialogue, false);
    showMainButtons(true);
}

// Quitting ends the frame loop: the window closes and the saved progress is closed with it.
void MainMenu::btn_yes() {
    CustomAnalytics::logLevelStarted("Exit_Yes", "MainMenu");
    click();
    SceneManager::quit();
}

void MainMenu::feedback() {
    CustomAnalytics::logLevelStarted("Rate ", "MainMenu");
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->RateUs();
    click();
}

void MainMenu::more_apps() {
    CustomAnalytics::logLevelStarted("More ", "MainMenu");
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->MoreApps();
    click();
}

void MainMenu::removeAds() {
    click();
    showMainButtons(false);
    show(removeAdsDialogue, true);
}

// The price is kept by the Yes button alone: it is shown only from 100 diamonds on.
void MainMenu::RemoveAdYes() {
    click();
    SettingsStore::setInt(keys::Diamonds,
                          saturatingSub(SettingsStore::getInt(keys::Diamonds), kRemoveAdsPrice));
    SettingsStore::setInt(keys::AdsRemoved, 1);
    show(removeAdsDialogue, false);
    showMainButtons(true);
}

void MainMenu::RemoveAdNo() {
    click();
    show(removeAdsDialogue, false);
    showMainButtons(true);
}

void MainMenu::describe(TypeBuilder<MainMenu>& t) {
    t.field("exitDialogue", &MainMenu::exitDialogue)
        .field("StartInsDialogue", &MainMenu::StartInsDialogue)
        .field("MainMenuDialogue", &MainMenu::MainMenuDialogue)
        .field("removeAdsDialogue", &MainMenu::removeAdsDialogue)
        .field("ModeSelection", &MainMenu::ModeSelection)
        .field("play", &MainMenu::play)
        .field("feedback_btn", &MainMenu::feedback_btn)
        .field("moreapps", &MainMenu::moreapps)
        .field("removeAdsYesBtn", &MainMenu::removeAdsYesBtn)
        .field("removeAdsBtn", &MainMenu::removeAdsBtn)
        .field("exitBtn", &MainMenu::exitBtn)
        .field("settingsBtn", &MainMenu::settingsBtn)
        .field("exitActive", &MainMenu::exitActive)
        .field("audioSource", &MainMenu::audioSource)
        .field("buttonSound", &MainMenu::buttonSound)
        .field("showID", &MainMenu::showID)
        .field("appID", &MainMenu::appID)
        .field("appSignature", &MainMenu::appSignature)
        .field("RemoveAdText", &MainMenu::RemoveAdText);
    t.op("btn_play", &MainMenu::btn_play)
        .op("Mode_Selection", &MainMenu::Mode_Selection)
        .op("begin", &MainMenu::begin)
        .op("BackToMode", &MainMenu::BackToMode)
        .op("Exit", &MainMenu::Exit)
        .op("btn_no", &MainMenu::btn_no)
        .op("btn_yes", &MainMenu::btn_yes)
        .op("feedback", &MainMenu::feedback)
        .op("more_apps", &MainMenu::more_apps)
        .op("removeAds", &MainMenu::removeAds)
        .op("RemoveAdYes", &MainMenu::RemoveAdYes)
        .op("RemoveAdNo", &MainMenu::RemoveAdNo);
}

}  // namespace dig
