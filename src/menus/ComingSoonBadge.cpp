/*
 * Decides once, on awake, whether the badge shows, by looking up the button's scenes in the build
 * list.
 */
#include "menus/ComingSoonBadge.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace dig {

void ComingSoonBadge::awake() {
    bool any = false;
    // An empty list finds nothing, so the badge is shown.
    for (const std::string& s : scenes)
        any = any || SceneManager::buildIndexOf(s) >= 0;
    if (GameObject* b = badge.get()) b->setActive(!any);
}

void ComingSoonBadge::describe(TypeBuilder<ComingSoonBadge>& t) {
    t.field("scenes", &ComingSoonBadge::scenes).field("badge", &ComingSoonBadge::badge);
}

}  // namespace dig
