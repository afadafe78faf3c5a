// A second, independent Rijndael with a 256-bit block: libmcrypt's "rijndael-256" in CBC
// mode, which knows no padding, so these helpers pad where asked. Only the crypto tests link
// libmcrypt.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace dig::test {

using Bytes = std::vector<uint8_t>;

// Whole blocks through libmcrypt; the length must be a multiple of 32. A libmcrypt failure
// fails the calling test.
Bytes mcryptCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& blocks);
Bytes mcryptCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& blocks);

Bytes pkcs7Pad(const Bytes& plain);  // 1..32 bytes of padding, as the cipher does
Bytes randomBytes(std::mt19937& rng, size_t n);

}  // namespace dig::test
