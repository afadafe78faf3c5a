/*
 * Repaints each picker button's medal and best time from the level records, late in the frame so
 * that the lock state it reads is already settled.
 */
#include "menus/LevelMedals.h"

#include "level/LevelRecords.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"

namespace dig {

namespace {

// Null when the button has no child of that name.
GameObject* child(GameObject& button, const char* name) {
    Transform* t = button.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// A button is locked while its first child, the grey cover, is shown.
bool locked(GameObject& button) {
    Transform* t = button.transform().childCount() > 0 ? button.transform().getChild(0) : nullptr;
    return t && t->gameObject().activeSelf();
}

}  // namespace

void LevelMedals::lateUpdate() {
    // Stops at the shorter list: 5 buttons with 3 levels fill only the first 3.
    for (size_t i = 0; i < buttons.size() && i < levels.size(); ++i) {
        GameObject* button = buttons[i].get();
        if (!button) continue;
        records::Record r;
        // A locked button keeps the default record, so what is saved for its level is not read.
        if (!locked(*button)) r = records::read(levels[i]);
        records::showMedal(child(*button, "Medal"), r.medal);
        if (GameObject* best = child(*button, "Best")) {
            // A time of 0 means no finish: the child is hidden and its text emptied.
            best->setActive(r.bestMs > 0);
            if (auto* text = best->getComponent<Text>())
                text->text = r.bestMs > 0 ? records::clockText(r.bestMs) : "";
        }
    }
}

void LevelMedals::describe(TypeBuilder<LevelMedals>& t) {
    t.field("levels", &LevelMedals::levels).field("buttons", &LevelMedals::buttons);
}

}  // namespace dig
