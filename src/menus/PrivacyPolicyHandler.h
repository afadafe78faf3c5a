// The privacy button, its link and the privacy panel. `isPanelActive` is set while the panel
// is open and stays set for 2 s of game time after it closes (a tap that closed the panel
// must not reach what lies under it).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "state/menu_flags.h"

namespace dig {

// Its shared flag `isPanelActive`: state/menu_flags.h.
class PrivacyPolicyHandler : public Component, public PrivacyPolicyHandlerState {
  public:
    Ref<GameObject> _privacyPolicyButton;
    Ref<GameObject> _privacyPolicyLink;
    Ref<GameObject> _privacyPolicyPanel;
    Ref<GameObject> _privacyPolicyCloseButton;

    static constexpr float kAfterClose = 2.0f;  // game time isPanelActive outlasts the panel

    void PrivacyPolicyButtonHandler();
    void PrivacyPolicyLinkHandler();
    void PrivacyPolicyCloseButtonHandler();
    void EnablePrivacyLink(bool status);
    void EnablePrivacyButton(bool status);
    void EnablePrivacyPanel(bool status);

    static void describe(TypeBuilder<PrivacyPolicyHandler>& t);

  private:
    Routine ClearAfterClose();
};

}  // namespace dig
