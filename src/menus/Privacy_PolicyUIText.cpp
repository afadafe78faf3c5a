/*
 * Decides on start whether to read the privacy text or reuse what an earlier screen read, then
 * writes it into the listed labels. Two pieces of shared state carry this between screens: `check`
 * records that start has already begun a load, and `result` holds the text.
 */
#include "menus/Privacy_PolicyUIText.h"

#include "menus/AGameUtils.h"
#include "menus/PrivacyText.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"

namespace dig {

void Privacy_PolicyUIText::start() {
    if (SceneManager::activeBuildIndex() != 0) {
        if (check) {
            loadtext_to_ui();
            return;
        }
        // Set before the read, so a failed read is not repeated by a later start; that screen
        // finds `result` empty and leaves its labels alone.
        check = true;
        onloadprivacycontent();
        return;
    }
    // In the scene at build index 0, an earlier load or any nonzero stored consent ends the start
    // here, with the labels untouched.
    if (check || SettingsStore::getInt(keys::ConsentAd) != 0) return;
    check = true;
    onloadprivacycontent();
}

void Privacy_PolicyUIText::onloadprivacycontent() {
    filePath = packagedFileName("UserContent.txt");
    auto text = readPrivacyText();
    if (!text) return;
    result = *text;
    loadtext_to_ui();
}

void Privacy_PolicyUIText::loadtext_to_ui() {
    // Nothing read yet (a failed load): the labels keep the scene's own message.
    if (result.empty()) return;
    // Empty references in the list are skipped.
    for (const Ref<Text>& label : privacyUI)
        if (Text* t = label.get()) t->text = result;
}

void Privacy_PolicyUIText::PrivacyEnd() {
    Log::debug("PrivacyEnd");
}

void Privacy_PolicyUIText::OnPrivacyClick() {}

void Privacy_PolicyUIText::describe(TypeBuilder<Privacy_PolicyUIText>& t) {
    t.field("privacyUI", &Privacy_PolicyUIText::privacyUI)
        .field("filePath", &Privacy_PolicyUIText::filePath)
        .op("onloadprivacycontent", &Privacy_PolicyUIText::onloadprivacycontent)
        .op("loadtext_to_ui", &Privacy_PolicyUIText::loadtext_to_ui)
        .op("PrivacyEnd", &Privacy_PolicyUIText::PrivacyEnd)
        .op("OnPrivacyClick", &Privacy_PolicyUIText::OnPrivacyClick);
}

}  // namespace dig
