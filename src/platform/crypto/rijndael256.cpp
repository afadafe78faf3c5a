/*
 * Runs the 256-bit block cipher over whole messages, adding the CBC chaining and the padding that
 * a single block lacks. Both directions first check the tables and the sizes of key and IV, then
 * build one RijndaelBlock and walk the data in 32-byte steps. The table check runs once and its
 * answer is shared by every later call.
 */
#include "platform/crypto/rijndael256.h"

#include <openssl/crypto.h>

#include <cstring>

#include "platform/crypto/internal/rijndael_block.h"
#include "platform/crypto/internal/rijndael_tables.h"

namespace dig::crypto {

namespace {

constexpr size_t kBlock = kRijndael256Bytes;

BytesResult failure(std::string why) {
    BytesResult r;
    r.error = std::move(why);
    return r;
}

// Why the key and IV cannot be used, or empty.
std::string badArguments(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    if (!rijndaelTablesProblem().empty())
        return "the cipher's tables failed their start-up check: " + rijndaelTablesProblem();
    if (key.size() != kBlock) return "the key is not 32 bytes";
    if (iv.size() != kBlock) return "the IV is not 32 bytes";
    return "";
}

}  // namespace

const std::string& rijndaelTablesProblem() {
    // A function-local static: the first caller runs the check, and the language makes callers on
    // other threads wait for it.
    static const std::string problem = checkRijndaelTables(rijndaelTables());
    return problem;
}

BytesResult rijndael256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                  std::span<const uint8_t> plain) {
    if (std::string why = badArguments(key, iv); !why.empty()) return failure(why);
    // From 1 to 32, never 0, so the last byte is always a pad count: 5 bytes get 27 more, 32 bytes
    // get a whole block of 32.
    const size_t pad = kBlock - plain.size() % kBlock;
    BytesResult r;
    r.bytes.resize(plain.size() + pad);
    if (!plain.empty()) std::memcpy(r.bytes.data(), plain.data(), plain.size());
    std::memset(r.bytes.data() + plain.size(), static_cast<int>(pad), pad);

    RijndaelBlock block(rijndaelTables(), 8, key.data());
    const uint8_t* chain = iv.data();
    for (size_t at = 0; at < r.bytes.size(); at += kBlock) {
        uint8_t* b = r.bytes.data() + at;
        for (size_t i = 0; i < kBlock; ++i)
            b[i] ^= chain[i];
        block.encrypt(b, b);
        // The block just enciphered, in place in the result, is mixed into the next plain block.
        chain = b;
    }
    r.ok = true;
    return r;
}

BytesResult rijndael256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                  std::span<const uint8_t> cipher) {
    if (std::string why = badArguments(key, iv); !why.empty()) return failure(why);
    if (cipher.empty() || cipher.size() % kBlock != 0)
        return failure("the cipher text is " + std::to_string(cipher.size()) +
                       " bytes, not a whole number of 32-byte blocks");
    // A separate buffer, because each step still needs the previous cipher block unaltered for its
    // chain.
    std::vector<uint8_t> plain(cipher.size());
    RijndaelBlock block(rijndaelTables(), 8, key.data());
    const uint8_t* chain = iv.data();
    for (size_t at = 0; at < cipher.size(); at += kBlock) {
        uint8_t* out = plain.data() + at;
        block.decrypt(cipher.data() + at, out);
        for (size_t i = 0; i < kBlock; ++i)
            out[i] ^= chain[i];
        chain = cipher.data() + at;
    }
    const uint8_t pad = plain.back();
    // The range check comes first: with pad at most 32 and at least one block present, the loop
    // below cannot index before the start.
    bool padded = pad >= 1 && pad <= kBlock;
    for (size_t i = 0; padded && i < pad; ++i)
        padded = plain[plain.size() - 1 - i] == pad;
    if (!padded) {
        // Wipes what a wrong key or damaged text produced instead of handing it out.
        OPENSSL_cleanse(plain.data(), plain.size());
        return failure("bad padding (a wrong key or a damaged text)");
    }
    plain.resize(plain.size() - pad);
    BytesResult r;
    r.ok = true;
    r.bytes = std::move(plain);
    return r;
}

}  // namespace dig::crypto
