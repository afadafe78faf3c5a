/*
 * Checks the arguments and lets OpenSSL's PBKDF2 with HMAC-SHA1 fill a key buffer of the requested
 * length.
 */
#include "platform/crypto/pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

namespace dig::crypto {

BytesResult pbkdf2HmacSha1(std::string_view passPhrase, std::span<const uint8_t> salt,
                           int iterations, size_t length) {
    BytesResult r;
    // OpenSSL takes these lengths as int, so larger ones are refused before the casts below could
    // change them.
    if (iterations < 1 || length < 1 || length > INT_MAX || passPhrase.size() > INT_MAX ||
        salt.size() > INT_MAX) {
        r.error = "key derivation: iterations and length must be positive";
        return r;
    }
    r.bytes.resize(length);
    if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), r.bytes.data()) != 1) {
        // A failed result carries no partly written key.
        r.bytes.clear();
        r.error = "key derivation: OpenSSL's PBKDF2 failed";
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace dig::crypto
