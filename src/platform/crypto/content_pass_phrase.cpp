// The build's pass phrase for the packaged privacy text, from the packaged settings file.
#include <nlohmann/json.hpp>

#include "platform/crypto/content_cipher.h"
#include "platform/engine/content_files.h"

namespace dig::crypto {

namespace {

constexpr size_t kPassPhraseLength = 16;

bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

TextResult contentPassPhrase() {
    TextResult r;
    const std::string file = kCipherSettingsFile;
    std::optional<std::string> body = ContentFiles::read(file);
    if (!body) {
        r.error = file + ": not among the packaged files";
        return r;
    }
    // The reasons below name the file and the key only: a parser message could quote the
    // phrase.
    nlohmann::json settings = nlohmann::json::parse(*body, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        r.error = file + ": not a JSON object";
        return r;
    }
    auto it = settings.find("passPhrase");
    if (it == settings.end() || !it->is_string()) {
        r.error = file + ": no \"passPhrase\" text";
        return r;
    }
    std::string phrase = it->get<std::string>();
    bool wellFormed = phrase.size() == kPassPhraseLength;
    for (char c : phrase)
        wellFormed = wellFormed && isLetterOrDigit(c);
    if (!wellFormed) {
        r.error = file + ": the pass phrase is not 16 letters and digits";
        return r;
    }
    r.ok = true;
    r.text = std::move(phrase);
    return r;
}

}  // namespace dig::crypto
