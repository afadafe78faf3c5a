/*
 * Fills an image in step with game time, starting afresh each time its object is enabled.
 */
#include "menus/LoadingBar.h"

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/ui/image.h"

namespace dig {

void LoadingBar::onEnable() {
    if (!fill) fill = gameObject().getComponent<Image>();
    // Without this reset, a panel shown a second time would start partly filled.
    elapsed_ = 0;
    if (Image* i = fill.get()) {
        i->type = ImageType::Filled;
        i->fillMethod = FillMethod::Horizontal;
        i->fillOrigin = 0;
        i->setFillAmount(0);
    }
}

void LoadingBar::update() {
    elapsed_ += Time::deltaTime();
    // After 2.5 s of 10 the fill is 0.25; a length of 0 or less shows a full bar instead of
    // dividing by it.
    if (Image* i = fill.get()) i->setFillAmount(seconds > 0 ? elapsed_ / seconds : 1);
}

void LoadingBar::describe(TypeBuilder<LoadingBar>& t) {
    t.field("seconds", &LoadingBar::seconds).field("fill", &LoadingBar::fill);
}

}  // namespace dig
