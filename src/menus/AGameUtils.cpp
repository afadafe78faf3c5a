/*
 * Reads the content pass phrase once per run and builds branded file names from the stored
 * identifier.
 */
#include "menus/AGameUtils.h"

#include "platform/crypto/content_cipher.h"
#include "platform/engine/log.h"
#include "platform/store/settings_store.h"
#include "state/progress_keys.h"

namespace dig {

bool AGameUtils::setUp() {
    static bool done = false;
    static bool ok = false;
    if (done) return ok;
    // Set before the read, so a failed read is not tried again and later calls return the same
    // false.
    done = true;
    crypto::TextResult phrase = crypto::contentPassPhrase();
    ok = phrase.ok;
    if (ok)
        Cipher_Passwords = phrase.text;
    else
        Log::debug("AGameUtils: no content pass phrase: " + phrase.error);
    return ok;
}

std::string packagedFileName(const std::string& file) {
    const std::string id = SettingsStore::getText(keys::GameId);
    if (id.empty()) return {};
    for (char c : id) {
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // "Dig site" is refused for its space, "../x" for its dots and slash.
        if (!plain) return {};
    }
    return id + file;
}

}  // namespace dig
