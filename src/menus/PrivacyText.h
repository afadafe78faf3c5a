// Reading the packaged privacy text: the "GameId"-named file "UserContent.txt", deciphered
// with the content pass phrase. Any failure (no file, a stored identifier that is not plain,
// no pass phrase, a text that does not decipher) is one debug-log line and an empty result;
// the pass phrase is never in it.
#pragma once

#include <optional>
#include <string>

namespace dig {

std::optional<std::string> readPrivacyText();

}  // namespace dig
