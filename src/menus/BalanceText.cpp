/*
 * Rewrites its label from the settings store each frame, so a purchase or reward shows without
 * anyone notifying it. With prefix "x ", a stored 1200 and an empty suffix it reads "x 1200".
 */
#include "menus/BalanceText.h"

#include "platform/engine/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace dig {

void BalanceText::awake() {
    // A label set in the scene wins over the one on this object.
    if (!label) label = gameObject().getComponent<Text>();
    update();  // right from the first picture
}

void BalanceText::update() {
    if (Text* t = label.get())
        t->text = prefix + std::to_string(SettingsStore::getInt(key)) + suffix;
}

void BalanceText::describe(TypeBuilder<BalanceText>& t) {
    t.field("key", &BalanceText::key)
        .field("prefix", &BalanceText::prefix)
        .field("suffix", &BalanceText::suffix)
        .field("label", &BalanceText::label);
}

}  // namespace dig
