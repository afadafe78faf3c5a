// Helpers that the menu screens share: the click sound on the screen's own sound source, and
// unlocking buttons that carry their lock icon as their first child.
#pragma once

#include <vector>

#include "platform/engine/object.h"

namespace dig {

class AudioClip;
class Component;
class GameObject;

namespace menu {

// Plays CLIP once on the sound source of C's own object; without one there is no sound.
void playClick(Component& c, const AudioClip& clip);

// Makes the buttons 0 .. COUNT-1 (never past the list) interactable and hides the first child
// of each, its lock icon. Buttons from COUNT on keep the state the scene gave them.
void unlockFirst(const std::vector<Ref<GameObject>>& buttons, int count);

// Locks or unlocks one such button: interactable or not, its lock icon hidden or shown.
void setLocked(GameObject& button, bool locked);

}  // namespace menu
}  // namespace dig
