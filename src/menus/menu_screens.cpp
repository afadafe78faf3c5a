/*
 * Small stateless helpers for menu screens; a missing component or child is skipped quietly, so
 * partly built buttons are accepted.
 */
#include "menus/menu_screens.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"

namespace dig::menu {

void playClick(Component& c, const AudioClip& clip) {
    if (auto* source = c.gameObject().getComponent<AudioSource>()) source->PlayOneShot(clip);
}

void setLocked(GameObject& button, bool locked) {
    if (auto* b = button.getComponent<Button>()) b->interactable = !locked;
    Transform& t = button.transform();
    // The child count is checked first, so a button without an icon only changes whether it can be
    // pressed.
    if (t.childCount() > 0) t.getChild(0)->gameObject().setActive(locked);
}

void unlockFirst(const std::vector<Ref<GameObject>>& buttons, int count) {
    // Both bounds are tested: a count of 3 with five buttons unlocks 0 to 2, a count of 9 stops at
    // the fifth, and a negative count unlocks none. Empty references are passed over.
    for (int i = 0; i < count && i < static_cast<int>(buttons.size()); ++i)
        if (GameObject* b = buttons[static_cast<size_t>(i)].get()) setLocked(*b, false);
}

}  // namespace dig::menu
