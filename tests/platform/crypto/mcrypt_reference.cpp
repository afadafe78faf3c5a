/*
 * Runs whole blocks through libmcrypt in either direction, so that the module under test can be
 * compared with a separate implementation. Both directions share one routine that opens a cipher
 * handle, loads key and IV, works on its own copy of the data and closes the handle again. Padding
 * is a separate step that callers take before enciphering; deciphering leaves it in place.
 */
#include "mcrypt_reference.h"

#include <gtest/gtest.h>
#include <mcrypt.h>

namespace dig::test {

namespace {

Bytes run(const Bytes& key, const Bytes& iv, Bytes data, bool encrypt) {
    EXPECT_EQ(data.size() % 32, 0u);
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                   const_cast<char*>("cbc"), nullptr);
    if (td == MCRYPT_FAILED) {
        ADD_FAILURE() << "libmcrypt has no rijndael-256 in cbc mode";
        return {};
    }
    EXPECT_EQ(mcrypt_enc_get_block_size(td), 32);
    EXPECT_EQ(mcrypt_enc_get_iv_size(td), 32);
    // libmcrypt takes non-const pointers, so it gets copies and the caller's key and IV stay
    // untouched.
    Bytes k = key, v = iv;
    if (mcrypt_generic_init(td, k.data(), static_cast<int>(k.size()), v.data()) < 0) {
        ADD_FAILURE() << "libmcrypt refused the key";
        mcrypt_module_close(td);
        return {};
    }
    if (!data.empty()) {
        int rc = encrypt ? mcrypt_generic(td, data.data(), static_cast<int>(data.size()))
                         : mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
        EXPECT_EQ(rc, 0);
    }
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

}  // namespace

Bytes mcryptCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& blocks) {
    return run(key, iv, blocks, true);
}

Bytes mcryptCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& blocks) {
    return run(key, iv, blocks, false);
}

Bytes pkcs7Pad(const Bytes& plain) {
    Bytes out = plain;
    // Ranges from 1 to 32, never 0: 31 bytes get 1, 32 bytes get 32 more, 33 bytes get 31.
    size_t pad = 32 - plain.size() % 32;
    out.insert(out.end(), pad, static_cast<uint8_t>(pad));
    return out;
}

Bytes randomBytes(std::mt19937& rng, size_t n) {
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes out(n);
    for (uint8_t& b : out)
        b = static_cast<uint8_t>(byte(rng));
    return out;
}

}  // namespace dig::test
