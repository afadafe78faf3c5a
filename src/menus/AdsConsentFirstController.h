// The consent flow of the first scene. A first launch ("ConsentAd" 0) shows the two consent
// panels (box unticked, box ticked) with their pictures; OK stores "ConsentAd" = 1, shows the
// splash, asks the ad facade for the big banner and opens the main menu (build position 1)
// 6 s of game time later. Later launches go straight to the splash and the menu.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "state/menu_flags.h"

namespace dig {

// Its shared flag `firstcount`: state/menu_flags.h.
class AdsConsentFirstController : public Component, public AdsConsentFirstControllerState {
  public:
    Ref<GameObject> consentad_untickpanel;  // the first panel: picture 1, box unticked
    Ref<GameObject> consenttad_tickpanel;   // the second panel: picture 2, box ticked
    Ref<GameObject> UserSplash;             // the splash picture
    std::string imagePath1;
    std::string imagePath2;

    static constexpr float kMenuWait = 6.0f;  // game time from the splash to the menu

    void start() override;

    void Consent1Load();
    void Consent2Load();
    void On_tickbutton();
    void On_Untickbutton();
    void On_consentokbutton();
    void On_withdraw();
    void On_consentokMainbutton();

    static void describe(TypeBuilder<AdsConsentFirstController>& t);

  private:
    Routine MainMenuWait();
};

}  // namespace dig
