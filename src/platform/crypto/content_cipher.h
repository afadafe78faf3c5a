// The content cipher of the packaged privacy text: the one header of the crypto module that
// game code includes.
//
// Packaged form: Base64 text of salt (32 bytes) + IV (32 bytes) + cipher text. The key is 32
// bytes of PBKDF2 (HMAC-SHA1, 1000 iterations, that salt) of the pass phrase; the cipher is
// Rijndael with a 256-bit block and key in CBC mode with PKCS#7 padding; the plain text is
// UTF-8. The pass phrase is a setting of the build shipped with the content
// (contentPassPhrase); it is never written to a log or into an error text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/crypto/result.h"

namespace dig::crypto {

inline constexpr size_t kContentSaltBytes = 32;
inline constexpr size_t kContentIvBytes = 32;
inline constexpr int kContentKeyIterations = 1000;
// The packaged settings file that holds the build's pass phrase: {"passPhrase": "..."}.
inline constexpr char kCipherSettingsFile[] = "privacy/cipher.json";

// Deciphers a packaged text. Every failure (not Base64, too short, not whole blocks, bad
// padding, not UTF-8 text, no pass phrase) is ok = false with a one-line reason.
TextResult decipherContent(std::string_view packaged, std::string_view passPhrase);

// Enciphers UTF-8 text with a fresh random salt and IV (OpenSSL's generator); text is the
// packaged form, without a line break.
TextResult encipherContent(std::string_view plainText, std::string_view passPhrase);
// The same with a given salt and IV of 32 bytes each (tests, reproducible files).
TextResult encipherContentWith(std::string_view plainText, std::string_view passPhrase,
                               std::span<const uint8_t> salt, std::span<const uint8_t> iv);

// The build's pass phrase, read from kCipherSettingsFile through the packaged files: 16
// letters and digits. A missing or malformed file is ok = false with a reason that names the
// file, never the phrase.
TextResult contentPassPhrase();

}  // namespace dig::crypto
