/*
 * Goes from file name to packaged bytes to pass phrase to plain text, and returns empty at the
 * first step that fails.
 */
#include "menus/PrivacyText.h"

#include "menus/AGameUtils.h"
#include "platform/crypto/content_cipher.h"
#include "platform/engine/content_files.h"
#include "platform/engine/log.h"

namespace dig {

std::optional<std::string> readPrivacyText() {
    const std::string name = packagedFileName("UserContent.txt");
    if (name.empty()) {
        Log::debug("filenotfound the stored GameId is not a plain identifier");
        return std::nullopt;
    }
    // An unsafe name is never read and is reported like an absent file.
    auto packaged = ContentFiles::isSafeName(name) ? ContentFiles::read(name) : std::nullopt;
    if (!packaged) {
        Log::debug("filenotfound no packaged file " + name);
        return std::nullopt;
    }
    // Must succeed before Cipher_Passwords is used below.
    if (!AGameUtils::setUp()) return std::nullopt;  // its own line says why
    crypto::TextResult text = crypto::decipherContent(*packaged, AGameUtils::Cipher_Passwords);
    if (!text.ok) {
        Log::debug("privacy text " + name + " not shown: " + text.error);
        return std::nullopt;
    }
    // Logs the file name only, not the text.
    Log::debug("privacy text deciphered from " + name);
    return text.text;
}

}  // namespace dig
