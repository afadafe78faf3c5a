// Rijndael with a 256-bit block and a 256-bit key, in CBC mode with PKCS#7 padding. This is
// not AES: AES is Rijndael with the block fixed at 128 bits, which is all OpenSSL has, so the
// cipher is written here (internal/rijndael_block.h). Its tables are computed once and checked
// before first use; while they fail the check every call returns that error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/crypto/result.h"

namespace dig::crypto {

inline constexpr size_t kRijndael256Bytes = 32;  // the block, the key and the IV

// Pads with PKCS#7 (1 to 32 bytes, a whole block for a whole-block text) and enciphers.
BytesResult rijndael256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                  std::span<const uint8_t> plain);
// Deciphers and removes the padding; a text that is not whole blocks, or whose padding is
// wrong (the usual sign of a wrong key), is an error, never partial output.
BytesResult rijndael256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                  std::span<const uint8_t> cipher);

// The start-up check of the cipher's tables: empty when they are right, else one line.
const std::string& rijndaelTablesProblem();

}  // namespace dig::crypto
