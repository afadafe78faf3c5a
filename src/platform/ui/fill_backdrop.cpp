/*
 * Switches this object's Image on or off to match the fill image, checked at start and in every
 * late update.
 */
#include "platform/ui/fill_backdrop.h"

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

namespace dig {

void FillBackdrop::follow() {
    Image* backdrop = gameObject().getComponent<Image>();
    if (!backdrop) return;
    const Image* f = fill.get();
    const bool wanted =
        f && f->enabled() && f->gameObject().activeInHierarchy() && f->fillAmount() > 0;
    // Sets the state only when it differs, sparing needless enable and disable calls.
    if (backdrop->enabled() != wanted) backdrop->setEnabled(wanted);
}

void FillBackdrop::describe(TypeBuilder<FillBackdrop>& t) {
    t.field("fill", &FillBackdrop::fill);
}

}  // namespace dig
