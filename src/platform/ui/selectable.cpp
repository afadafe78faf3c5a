/*
 * Decides whether a widget may take the pointer now, and gets its rectangle from the shared canvas
 * layout.
 */
#include "platform/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace dig {

bool Selectable::isInteractableNow() const {
    return interactable && enabled() && gameObject().activeInHierarchy() && !isDestroyed();
}

Rect Selectable::screenRect() const {
    return screenRectOf(gameObject());
}

}  // namespace dig
