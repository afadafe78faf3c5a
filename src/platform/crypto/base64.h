// Base64 (RFC 4648, the standard alphabet with "=" padding), by OpenSSL's block coder.
//
// Reading is strict about everything but layout: ASCII blanks, tabs and line breaks
// (" \t\r\n") anywhere are skipped, so wrapped lines and a final newline are fine. After that
// the text must be whole groups of four characters of A-Z a-z 0-9 + /, with "=" only as the
// last one or two characters, and the bits that the padding leaves over must be zero, so each
// byte string has exactly one text. The URL alphabet ("-", "_") is refused.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/result.h"

namespace dig::crypto {

std::string base64Encode(std::span<const uint8_t> bytes);  // one line, no line breaks
BytesResult base64Decode(std::string_view text);

}  // namespace dig::crypto
