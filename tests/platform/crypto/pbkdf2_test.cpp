// PBKDF2-HMAC-SHA1 against the published vectors of RFC 6070. Its fourth vector (16 777 216
// iterations, some seconds of work) is left out; the others cover 1 to 4096 iterations, key
// lengths shorter and longer than one SHA-1 output, and zero bytes inside phrase and salt.
#include "platform/crypto/pbkdf2.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace dig::test {
namespace {

std::string hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

TEST(Pbkdf2HmacSha1, MatchesRfc6070) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view passPhrase, salt;
        int iterations;
        size_t length;
        const char* key;
    };
    const Case cases[] = {
        {"password"sv, "salt"sv, 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password"sv, "salt"sv, 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password"sv, "salt"sv, 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword"sv, "saltSALTsaltSALTsaltSALTsaltSALTsalt"sv, 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.passPhrase) + " / " + std::to_string(c.iterations));
        std::span<const uint8_t> salt(reinterpret_cast<const uint8_t*>(c.salt.data()),
                                      c.salt.size());
        crypto::BytesResult r = crypto::pbkdf2HmacSha1(c.passPhrase, salt, c.iterations, c.length);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(hex(r.bytes), c.key);
    }
}

TEST(Pbkdf2HmacSha1, RefusesNoIterationsAndNoLength) {
    const uint8_t salt[4] = {1, 2, 3, 4};
    EXPECT_FALSE(crypto::pbkdf2HmacSha1("phrase", salt, 0, 32).ok);
    EXPECT_FALSE(crypto::pbkdf2HmacSha1("phrase", salt, 1000, 0).ok);
}

}  // namespace
}  // namespace dig::test
