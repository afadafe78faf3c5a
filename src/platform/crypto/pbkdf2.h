// PBKDF2 with HMAC-SHA1 (RFC 8018), by OpenSSL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/crypto/result.h"

namespace dig::crypto {

// `length` bytes of key from the pass phrase (its bytes as given, UTF-8 for text) and the salt.
BytesResult pbkdf2HmacSha1(std::string_view passPhrase, std::span<const uint8_t> salt,
                           int iterations, size_t length);

}  // namespace dig::crypto
