// Rijndael with a 256-bit block and key, CBC, PKCS#7: compared with libmcrypt, a second and
// independent implementation, on texts made here at test time.
#include "platform/crypto/rijndael256.h"

#include <gtest/gtest.h>

#include <string>

#include "mcrypt_reference.h"

namespace dig::test {
namespace {

using crypto::rijndael256CbcDecrypt;
using crypto::rijndael256CbcEncrypt;

// Values wrap modulo 256: pattern(7, 13, 32) reaches 267 at index 20 and stores 11. With an odd
// step, as used here, no value repeats within 256 bytes.
Bytes pattern(uint8_t start, uint8_t step, size_t n) {
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(start + step * i);
    return out;
}

// An empty string means that the check found no problem; otherwise the text would show in the
// failure.
TEST(Rijndael256, TablesPassTheirStartUpCheck) {
    EXPECT_EQ(crypto::rijndaelTablesProblem(), "");
}

// Chosen keys, IVs and lengths: zeros, all ones, counting patterns; empty, one byte, a block
// short of whole, exactly whole, several blocks.
TEST(Rijndael256, MatchesLibmcryptOnChosenKeysIvsAndLengths) {
    struct Case {
        const char* name;
        Bytes key, iv;
        size_t length;
    };
    // The lengths sit around the block edge: 31 bytes get one byte of padding and stay at one
    // block, while 32 and 33 bytes both grow to 64.
    const Case cases[] = {
        {"zero key, zero IV, empty", Bytes(32, 0), Bytes(32, 0), 0},
        {"zero key, zero IV, one block", Bytes(32, 0), Bytes(32, 0), 32},
        {"ones key, zero IV, 1 byte", Bytes(32, 0xff), Bytes(32, 0), 1},
        {"counting key, ones IV, 31 bytes", pattern(0, 1, 32), Bytes(32, 0xff), 31},
        {"counting key, counting IV, 33 bytes", pattern(0, 1, 32), pattern(0x80, 3, 32), 33},
        {"stepped key, stepped IV, 100 bytes", pattern(7, 13, 32), pattern(1, 29, 32), 100},
        {"stepped key, zero IV, 1000 bytes", pattern(0xa5, 17, 32), Bytes(32, 0), 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes plain = pattern(0x30, 7, c.length);
        crypto::BytesResult ours = rijndael256CbcEncrypt(c.key, c.iv, plain);
        ASSERT_TRUE(ours.ok) << ours.error;
        // Comparing whole outputs covers the padding too, as the last block is enciphered from it.
        EXPECT_EQ(ours.bytes, mcryptCbcEncrypt(c.key, c.iv, pkcs7Pad(plain)));

        crypto::BytesResult back = rijndael256CbcDecrypt(c.key, c.iv, ours.bytes);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.bytes, plain);
    }
}

// Every length from 0 to 100 bytes with random key, IV and text: ours enciphers as libmcrypt
// does, libmcrypt deciphers ours, and ours deciphers back to the text.
TEST(Rijndael256, RoundTripsRandomTextsOfEveryLengthUpTo100) {
    std::mt19937 rng(2024);
    for (size_t n = 0; n <= 100; ++n) {
        SCOPED_TRACE("length " + std::to_string(n));
        // The declarations run from left to right, so the seed alone fixes key, IV and text, and a
        // failing length can be repeated.
        Bytes key = randomBytes(rng, 32), iv = randomBytes(rng, 32), plain = randomBytes(rng, n);
        crypto::BytesResult ours = rijndael256CbcEncrypt(key, iv, plain);
        ASSERT_TRUE(ours.ok) << ours.error;
        // Padding is always added, so a whole number of blocks still grows: 31 bytes give 32, 32
        // give 64.
        ASSERT_EQ(ours.bytes.size(), (n / 32 + 1) * 32);
        EXPECT_EQ(ours.bytes, mcryptCbcEncrypt(key, iv, pkcs7Pad(plain)));
        // libmcrypt strips nothing, so its result is the padded text, not the plain one.
        EXPECT_EQ(mcryptCbcDecrypt(key, iv, ours.bytes), pkcs7Pad(plain));
        crypto::BytesResult back = rijndael256CbcDecrypt(key, iv, ours.bytes);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.bytes, plain);
    }
}

// The last block, enciphered by libmcrypt with no padding of ours, decides what the padding
// check sees.
TEST(Rijndael256, PaddingIsCheckedWhole) {
    struct Case {
        const char* name;
        Bytes lastBlock;
        bool valid;
        size_t plainLength;  // when valid, of the 64-byte text
    };
    // Builds a block that ends in the given bytes, at most 32 of them. The filler 'x' is 0x78,
    // above any valid padding length, so it cannot pass for padding.
    auto tail = [](std::initializer_list<uint8_t> end) {
        Bytes b(32, 'x');
        std::copy(end.begin(), end.end(), b.end() - static_cast<long>(end.size()));
        return b;
    };
    // The last byte names the length and that many bytes must all hold it. In 02 03 03 the last
    // byte claims three, but the third from the end is 2. A length of 33 would reach into the
    // block before.
    const Case cases[] = {
        {"one byte of padding", tail({0x01}), true, 63},
        {"three bytes", tail({0x03, 0x03, 0x03}), true, 61},
        {"a whole block of padding", Bytes(32, 0x20), true, 32},
        {"zero is no padding length", tail({0x00}), false, 0},
        {"33 is longer than a block", tail({0x21}), false, 0},
        {"0xff", tail({0xff}), false, 0},
        {"a padding byte that differs", tail({0x02, 0x03, 0x03}), false, 0},
        {"one of 32 differs",
         [] {
             Bytes b(32, 0x20);
             // The byte farthest from the end differs, so a check that stops short of the full 32
             // bytes would accept the block.
             b[0] = 0x1f;
             return b;
         }(),
         false, 0},
    };
    Bytes key = pattern(3, 5, 32), iv = pattern(9, 11, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A full block goes in front, so plainLength counts from 64: three bytes of padding leave
        // 61, a whole block of it leaves 32.
        Bytes text = pattern(0x41, 1, 32);
        text.insert(text.end(), c.lastBlock.begin(), c.lastBlock.end());
        crypto::BytesResult r = rijndael256CbcDecrypt(key, iv, mcryptCbcEncrypt(key, iv, text));
        EXPECT_EQ(r.ok, c.valid) << r.error;
        if (c.valid) {
            EXPECT_EQ(r.bytes, Bytes(text.begin(), text.begin() + c.plainLength));
        } else {
            // A refusal must hand back no bytes at all, not the part deciphered so far.
            EXPECT_TRUE(r.bytes.empty());
            EXPECT_NE(r.error.find("bad padding"), std::string::npos) << r.error;
        }
    }
}

TEST(Rijndael256, RefusesWrongSizesWithAReason) {
    // Each case below takes these valid values and spoils one of them, so a refusal can only be
    // due to that one.
    Bytes key(32, 1), iv(32, 2), block(32, 3);
    struct Case {
        const char* name;
        crypto::BytesResult result;
    };
    // The calls run while this table is built; the loop only inspects their results. Empty cipher
    // text is an error since even an empty text enciphers to one block of 32 bytes.
    const Case cases[] = {
        {"short key", rijndael256CbcEncrypt(Bytes(31, 1), iv, block)},
        {"long key", rijndael256CbcDecrypt(Bytes(33, 1), iv, block)},
        {"16-byte IV", rijndael256CbcDecrypt(key, Bytes(16, 2), block)},
        {"no cipher text", rijndael256CbcDecrypt(key, iv, Bytes())},
        {"31 bytes", rijndael256CbcDecrypt(key, iv, Bytes(31, 3))},
        {"33 bytes", rijndael256CbcDecrypt(key, iv, Bytes(33, 3))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result.ok);
        EXPECT_TRUE(c.result.bytes.empty());
        EXPECT_FALSE(c.result.error.empty());
        EXPECT_EQ(c.result.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace dig::test
