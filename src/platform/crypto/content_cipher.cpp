/*
 * Packs a text into salt, IV and cipher text as one Base64 string, and unpacks it again. Both
 * directions derive the key from the pass phrase and the salt, run the CBC cipher and wipe the key
 * right after. The salt and IV travel in front of the cipher text, so the reader needs nothing but
 * the pass phrase. Each step's failure ends the call with a reason, and the UTF-8 check guards the
 * text going in as well as the text coming out.
 */
#include "platform/crypto/content_cipher.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "platform/crypto/base64.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/rijndael256.h"

namespace dig::crypto {

namespace {

constexpr size_t kKeyBytes = kRijndael256Bytes;

TextResult failure(std::string why) {
    TextResult r;
    r.error = std::move(why);
    return r;
}

// Strict UTF-8: no overlong forms, no UTF-16 surrogates, nothing above U+10FFFF.
bool isUtf8(std::span<const uint8_t> s) {
    // Reads one lead byte, then its continuation bytes, six bits each. C3 A9 gives cp = 3, then (3
    // << 6) | 0x29 = 0xE9, which is at least 0x80 and passes; C0 80 gives 0 and is refused as
    // overlong.
    size_t i = 0;
    while (i < s.size()) {
        uint8_t b = s[i];
        size_t more;
        uint32_t low;  // the smallest code point that needs this many bytes
        uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xe0) == 0xc0) {
            more = 1, low = 0x80, cp = b & 0x1f;
        } else if ((b & 0xf0) == 0xe0) {
            more = 2, low = 0x800, cp = b & 0x0f;
        } else if ((b & 0xf8) == 0xf0) {
            more = 3, low = 0x10000, cp = b & 0x07;
        } else {
            // A continuation byte (10xxxxxx) where a lead byte is due, or 0xF8 and above.
            return false;
        }
        // The sequence needs more + 1 bytes from i on; this keeps s[i + k] inside the span when
        // the text ends in the middle of a character.
        if (s.size() - i <= more) return false;
        for (size_t k = 1; k <= more; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3f);
        }
        if (cp < low || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += more + 1;
    }
    return true;
}

std::span<const uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The 32-byte key of the pass phrase and salt; empty with the reason in `error` on failure.
BytesResult deriveKey(std::string_view passPhrase, std::span<const uint8_t> salt) {
    // The iteration count and key length are part of the packaged form: with either changed, texts
    // packed earlier no longer decipher.
    return pbkdf2HmacSha1(passPhrase, salt, kContentKeyIterations, kKeyBytes);
}

}  // namespace

TextResult encipherContentWith(std::string_view plainText, std::string_view passPhrase,
                               std::span<const uint8_t> salt, std::span<const uint8_t> iv) {
    if (passPhrase.empty()) return failure("no pass phrase");
    if (salt.size() != kContentSaltBytes || iv.size() != kContentIvBytes)
        return failure("the salt and the IV must be 32 bytes each");
    // Checked before enciphering because decipherContent refuses anything but UTF-8; such a
    // package could never be read back.
    if (!isUtf8(bytesOf(plainText))) return failure("the text is not UTF-8");
    BytesResult key = deriveKey(passPhrase, salt);
    if (!key.ok) return failure(key.error);
    BytesResult sealed = rijndael256CbcEncrypt(key.bytes, iv, bytesOf(plainText));
    // Wiped before the result is looked at, so the failure path leaves no key in freed memory
    // either.
    OPENSSL_cleanse(key.bytes.data(), key.bytes.size());
    if (!sealed.ok) return failure(sealed.error);

    std::vector<uint8_t> packed;
    packed.reserve(salt.size() + iv.size() + sealed.bytes.size());
    // decipherContent finds the three parts by offset alone, so this order and the two fixed sizes
    // must match on both sides.
    packed.insert(packed.end(), salt.begin(), salt.end());
    packed.insert(packed.end(), iv.begin(), iv.end());
    packed.insert(packed.end(), sealed.bytes.begin(), sealed.bytes.end());
    TextResult r;
    r.ok = true;
    r.text = base64Encode(packed);
    return r;
}

TextResult encipherContent(std::string_view plainText, std::string_view passPhrase) {
    uint8_t saltAndIv[kContentSaltBytes + kContentIvBytes];
    // One draw of 64 bytes fills both; the first 32 become the salt and the rest the IV. Without
    // random bytes the call fails rather than going on with a predictable pair.
    if (RAND_bytes(saltAndIv, sizeof saltAndIv) != 1)
        return failure("no random bytes for the salt and IV (OpenSSL's generator failed)");
    std::span<const uint8_t> all(saltAndIv);
    return encipherContentWith(plainText, passPhrase, all.first(kContentSaltBytes),
                               all.subspan(kContentSaltBytes));
}

TextResult decipherContent(std::string_view packaged, std::string_view passPhrase) {
    if (passPhrase.empty()) return failure("no pass phrase");
    BytesResult raw = base64Decode(packaged);
    if (!raw.ok) return failure(raw.error);
    constexpr size_t head = kContentSaltBytes + kContentIvBytes;
    // At least 64 + 32 = 96 bytes, since even an empty text is padded to one block. Passing this
    // also keeps the subtraction in the next check from wrapping below zero.
    if (raw.bytes.size() < head + kRijndael256Bytes)
        return failure("truncated: " + std::to_string(raw.bytes.size()) +
                       " bytes, less than the salt, the IV and one 32-byte block");
    if ((raw.bytes.size() - head) % kRijndael256Bytes != 0)
        return failure("truncated: the cipher text is " + std::to_string(raw.bytes.size() - head) +
                       " bytes, not a whole number of 32-byte blocks");
    // Asked here because every failure of the decryption below is reported as bad padding, which
    // would hide a fault in the tables.
    if (!rijndaelTablesProblem().empty())
        return failure("the cipher's tables failed their start-up check: " +
                       rijndaelTablesProblem());

    // The salt, IV and cipher text are views into raw.bytes, which has to stay unchanged until the
    // decryption is done.
    std::span<const uint8_t> all(raw.bytes);
    BytesResult key = deriveKey(passPhrase, all.first(kContentSaltBytes));
    if (!key.ok) return failure(key.error);
    BytesResult plain = rijndael256CbcDecrypt(
        key.bytes, all.subspan(kContentSaltBytes, kContentIvBytes), all.subspan(head));
    OPENSSL_cleanse(key.bytes.data(), key.bytes.size());
    if (!plain.ok) return failure("bad padding (a wrong pass phrase or a damaged text)");
    // A wrong key gets past the padding check about once in 256 tries; its text is noise.
    if (!isUtf8(plain.bytes))
        return failure("the deciphered text is not UTF-8 (a wrong pass phrase or a damaged text)");
    TextResult r;
    r.ok = true;
    r.text.assign(plain.bytes.begin(), plain.bytes.end());
    OPENSSL_cleanse(plain.bytes.data(), plain.bytes.size());
    return r;
}

}  // namespace dig::crypto
