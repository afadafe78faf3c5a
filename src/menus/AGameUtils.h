// The game's fixed settings, read once: the product texts and the content pass phrase that
// deciphers the packaged privacy text. The pass phrase is a setting of the build, shipped with
// the content (docs/content-cipher.md); nothing writes it to a log.
#pragma once

#include <string>

namespace dig {

struct AGameUtils {
    inline static std::string PRODUCT_NAME;
    inline static std::string PACKAGE_NAME;
    inline static std::string EMAIL_VERSION = "1.0";
    inline static std::string Cipher_Passwords;  // the content pass phrase; empty if unreadable

    // Reads the settings the first time; later calls do nothing. False (with one log line,
    // never the phrase) when the pass phrase cannot be read.
    static bool setUp();
};

// The packaged name of one of the game's branded files: the "GameId" text of the saved
// progress followed by the file name ("Digsite" + "ConsentS1.jpg"). Empty when the identifier
// is not plain letters and digits, so a stored text can never lead outside the package.
std::string packagedFileName(const std::string& file);

}  // namespace dig
