// The main menu: the screen the player comes back to between sessions. It gives a new player
// their first 200 coins (once), opens the mode panel and from there the mission selection,
// asks before quitting, sends the rate and more-games buttons to the store through the ad
// facade, and trades 100 diamonds for removing the ads. Each button reports its analytics
// event ("Play ", "Exit ", "Exit_No", "Exit_Yes", "Rate ", "More ": blanks as written) and
// clicks.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/menu_flags.h"

namespace dig {

class AudioSource;
class Text;

// Its shared flag `isBackToMainMenu`: state/menu_flags.h.
class MainMenu : public Component, public MainMenuState {
  public:
    Ref<GameObject> exitDialogue;
    Ref<GameObject> StartInsDialogue;  // kept for the scene; no operation uses it
    Ref<GameObject> MainMenuDialogue;  // the main panel: play and the other buttons
    Ref<GameObject> removeAdsDialogue;
    Ref<GameObject> ModeSelection;  // the mode panel that PLAY opens
    Ref<GameObject> play;
    Ref<GameObject> feedback_btn;
    Ref<GameObject> moreapps;
    Ref<GameObject> removeAdsYesBtn;
    Ref<GameObject> removeAdsBtn;
    Ref<GameObject> exitBtn;
    // SETTINGS beside EXIT: the exit question hides and brings it back with EXIT, so the
    // question stands alone on the screen.
    Ref<GameObject> settingsBtn;
    bool exitActive = false;  // the exit confirmation is open
    Ref<AudioSource> audioSource;
    AudioClip buttonSound;
    bool showID = false;     // kept for the scene; no operation uses it
    Ref<Text> appID;         // kept for the scene; no operation uses it
    Ref<Text> appSignature;  // kept for the scene; no operation uses it
    Ref<Text> RemoveAdText;  // the caption of the remove-ads button

    void awake() override;
    void start() override;
    void update() override;

    void btn_play();
    void Mode_Selection();
    void begin();
    void BackToMode();
    void Exit();
    void btn_no();
    void btn_yes();
    void feedback();
    void more_apps();
    void removeAds();
    void RemoveAdYes();
    void RemoveAdNo();

    static constexpr int kFirstRunCoins = 200;
    static constexpr int kRemoveAdsPrice = 100;  // diamonds

    static void describe(TypeBuilder<MainMenu>& t);

  private:
    void click();
    void showMainButtons(bool shown);
    void backKey();
};

}  // namespace dig
