/*
 * Moves the privacy screen through its steps by switching objects: the button reveals the link,
 * the link opens the panel, and closing brings the button back. The shared isPanelActive is raised
 * on opening and lowered by a delayed routine after closing.
 */
#include "menus/PrivacyPolicyHandler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"

namespace dig {

namespace {
void show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* go = o.get()) go->setActive(shown);
}
}  // namespace

void PrivacyPolicyHandler::PrivacyPolicyButtonHandler() {
    show(_privacyPolicyLink, true);
}

// Hides both the link and the button while the panel is open; closing restores only the button, so
// the link has to be revealed again.
void PrivacyPolicyHandler::PrivacyPolicyLinkHandler() {
    show(_privacyPolicyLink, false);
    show(_privacyPolicyButton, false);
    isPanelActive = true;
    show(_privacyPolicyPanel, true);
}

void PrivacyPolicyHandler::PrivacyPolicyCloseButtonHandler() {
    show(_privacyPolicyButton, true);
    // Only starts the delay: the panel is hidden at once while isPanelActive stays true.
    startRoutine(ClearAfterClose());
    show(_privacyPolicyPanel, false);
}

void PrivacyPolicyHandler::EnablePrivacyLink(bool status) {
    show(_privacyPolicyLink, status);
}

void PrivacyPolicyHandler::EnablePrivacyButton(bool status) {
    show(_privacyPolicyButton, status);
}

// Changes visibility alone; isPanelActive is neither set nor cleared here, unlike in the link and
// close handlers.
void PrivacyPolicyHandler::EnablePrivacyPanel(bool status) {
    show(_privacyPolicyPanel, status);
}

Routine PrivacyPolicyHandler::ClearAfterClose() {
    // Counts game time, so a factor of 0 holds the flag up until time runs again.
    co_await waitSeconds(kAfterClose);
    isPanelActive = false;
}

void PrivacyPolicyHandler::describe(TypeBuilder<PrivacyPolicyHandler>& t) {
    t.field("_privacyPolicyButton", &PrivacyPolicyHandler::_privacyPolicyButton)
        .field("_privacyPolicyLink", &PrivacyPolicyHandler::_privacyPolicyLink)
        .field("_privacyPolicyPanel", &PrivacyPolicyHandler::_privacyPolicyPanel)
        .field("_privacyPolicyCloseButton", &PrivacyPolicyHandler::_privacyPolicyCloseButton)
        .op("PrivacyPolicyButtonHandler", &PrivacyPolicyHandler::PrivacyPolicyButtonHandler)
        .op("PrivacyPolicyLinkHandler", &PrivacyPolicyHandler::PrivacyPolicyLinkHandler)
        .op("PrivacyPolicyCloseButtonHandler",
            &PrivacyPolicyHandler::PrivacyPolicyCloseButtonHandler)
        .op("EnablePrivacyLink", &PrivacyPolicyHandler::EnablePrivacyLink)
        .op("EnablePrivacyButton", &PrivacyPolicyHandler::EnablePrivacyButton)
        .op("EnablePrivacyPanel", &PrivacyPolicyHandler::EnablePrivacyPanel);
}

}  // namespace dig
