// Base64: the RFC 4648 examples, the layout that is skipped, and every way a text can fail
// to be Base64.
#include "platform/crypto/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace dig::test {
namespace {

using crypto::base64Decode;
using crypto::base64Encode;

std::vector<uint8_t> bytesOf(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(Base64, EncodesAndDecodesTheRfc4648Examples) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, text] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(base64Encode(bytesOf(plain)), text);
        crypto::BytesResult r = base64Decode(text);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.bytes, bytesOf(plain));
    }
}

TEST(Base64, SkipsBlanksTabsAndLineBreaksAnywhere) {
    const char* cases[] = {"Zm9vYmFy\n",     "Zm9v\r\nYmFy\r\n", " Zm9v YmFy ",
                           "\tZm\n9vYm\tFy", "Zm9vYmE\n=",       "\n\n"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        crypto::BytesResult r = base64Decode(text);
        ASSERT_TRUE(r.ok) << r.error;
        std::string s(r.bytes.begin(), r.bytes.end());
        EXPECT_TRUE(s == "foobar" || s == "fooba" || s.empty()) << s;
    }
}

TEST(Base64, RefusesWhatIsNotBase64WithOneLine) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view text;
        const char* says;
    };
    const Case cases[] = {
        {"Zm9vY"sv, "groups of four"},      // cut short
        {"Zm9vYmF"sv, "groups of four"},    // padding missing
        {"Zm9v-mFy"sv, "'-' at offset 4"},  // the URL alphabet
        {"Zm9v_mFy"sv, "'_' at offset 4"},
        {"Zm9v*mFy"sv, "'*' at offset 4"},
        {"Zm9v\xc3\xa4mFy"sv, "byte 0xc3 at offset 4"},  // not ASCII
        {"Zm9v\vYmFy"sv, "byte 0x0b at offset 4"},       // a vertical tab is not layout
        {"Zm9v\0YmFy"sv, "byte 0x00 at offset 4"},
        {"Zg==Zm8="sv, "after the '='"},  // padding in the middle
        {"Z=g="sv, "after the '='"},
        {"Zm9vY==="sv, "more than two"},
        {"===="sv, "more than two"},
        {"Zh=="sv, "stray bits"},  // 'h' sets bits that the padding drops
        {"Zm9="sv, "stray bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        crypto::BytesResult r = base64Decode(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.bytes.empty());
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_EQ(r.error.rfind("not Base64: ", 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

// Lengths around every remainder of three, and texts longer than the pieces the coder works
// in, come back as they went.
TEST(Base64, RoundTripsRandomBytes) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t n :
         {0u, 1u, 2u, 3u, 4u, 5u, 31u, 32u, 33u, 64u, 255u, 49151u, 49152u, 49153u, 200000u}) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> bytes(n);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(byte(rng));
        std::string text = base64Encode(bytes);
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        crypto::BytesResult r = base64Decode(text);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.bytes, bytes);
    }
}

}  // namespace
}  // namespace dig::test
