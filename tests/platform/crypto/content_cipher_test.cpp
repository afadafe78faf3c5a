// The content cipher as a whole: its packaged form rebuilt independently (libmcrypt for the
// cipher, OpenSSL's PBKDF2 for the key, a Base64 coder written here), round trips of random
// UTF-8 texts, and a clear one-line error for every kind of bad input.
#include "platform/crypto/content_cipher.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "mcrypt_reference.h"

namespace dig::test {
namespace {

using crypto::decipherContent;
using crypto::encipherContent;
using crypto::encipherContentWith;

// The wrong-phrase cases in BadInputGivesOneLineAndNoText are near variants of this value, one of
// them differing in the last letter only, so a change here has to be carried over there or they
// stop being near misses.
const std::string kPhrase = "Tr4ckDigger9Boom";

// Gathers three bytes into a 24-bit number and writes it as four 6-bit digits, highest first. In
// the last group the absent bytes count as zero bits and their digits become '='. The single byte
// 0x4d gives v = 0x4d0000, digits 19 and 16, hence "TQ==".
std::string toBase64(const Bytes& b) {
    static const char abc[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < b.size(); i += 3) {
        uint32_t v = b[i] << 16;
        if (i + 1 < b.size()) v |= b[i + 1] << 8;
        if (i + 2 < b.size()) v |= b[i + 2];
        out += abc[v >> 18];
        out += abc[(v >> 12) & 63];
        out += i + 1 < b.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < b.size() ? abc[v & 63] : '=';
    }
    return out;
}

// The iteration count of 1000 and the key length of 32 have to equal those of the module, or no
// comparison with it can hold. EXPECT is used since a gtest ASSERT cannot stand in a function that
// returns a value.
Bytes keyOf(const std::string& phrase, const Bytes& salt) {
    Bytes key(32);
    EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(phrase.data(), static_cast<int>(phrase.size()), salt.data(),
                                     static_cast<int>(salt.size()), 1000, 32, key.data()),
              1);
    return key;
}

// The packaged form of `blocks` (already padded) built without the module.
std::string packIndependently(const std::string& phrase, const Bytes& salt, const Bytes& iv,
                              const Bytes& blocks) {
    // The order is part of the format: 32 bytes of salt, 32 of IV, then the cipher text. Salt and
    // IV travel in the clear because the reader needs the salt to derive the key before it can
    // decipher.
    Bytes all = salt;
    all.insert(all.end(), iv.begin(), iv.end());
    Bytes sealed = mcryptCbcEncrypt(keyOf(phrase, salt), iv, blocks);
    all.insert(all.end(), sealed.begin(), sealed.end());
    return toBase64(all);
}

// Bytes above 0x7f keep their value whether or not char is signed, as the conversion to uint8_t
// wraps modulo 256: '\xe9' becomes 0xe9.
Bytes bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// A random UTF-8 text of exactly n bytes: characters of one to four bytes, ASCII at the end
// where a longer one would not fit.
std::string randomUtf8(std::mt19937& rng, size_t n) {
    std::string s;
    std::uniform_int_distribution<int> width(1, 4);
    while (s.size() < n) {
        // Capping the width at the room left makes the text end on exactly n bytes. With 2 bytes
        // left, a drawn width of 3 or 4 becomes 2; with 1 left, only ASCII remains.
        size_t w = std::min<size_t>(width(rng), n - s.size());
        uint32_t cp = 0;
        // Each range starts where the next shorter encoding ends, so no character comes out
        // overlong; the module refuses overlong forms.
        if (w == 1) cp = std::uniform_int_distribution<uint32_t>(0x00, 0x7f)(rng);
        if (w == 2) cp = std::uniform_int_distribution<uint32_t>(0x80, 0x7ff)(rng);
        if (w == 3) {
            // Surrogates, 0xd800 to 0xdfff, lie inside the three-byte range but are not valid in
            // UTF-8, so they are drawn again.
            do
                cp = std::uniform_int_distribution<uint32_t>(0x800, 0xffff)(rng);
            while (cp >= 0xd800 && cp <= 0xdfff);
        }
        if (w == 4) cp = std::uniform_int_distribution<uint32_t>(0x10000, 0x10ffff)(rng);
        if (w == 1) {
            s += static_cast<char>(cp);
        } else {
            const uint8_t lead[5] = {0, 0, 0xc0, 0xe0, 0xf0};
            // The lead byte carries the length mark and the top bits, and each following byte
            // carries six more. U+20AC with w = 3 gives 0xe0 | 2 = 0xe2, then 0x82 and 0xac.
            s += static_cast<char>(lead[w] | (cp >> (6 * (w - 1))));
            for (size_t k = w - 1; k-- > 0;)
                s += static_cast<char>(0x80 | ((cp >> (6 * k)) & 63));
        }
    }
    return s;
}

// Only encipherContentWith lets the caller choose salt and IV, which makes the output predictable
// enough to compare whole. The text holds multi-byte characters, so padding counted in characters
// instead of bytes would show.
TEST(ContentCipher, PackagedFormIsSaltIvAndCipherTextInBase64) {
    std::mt19937 rng(11);
    const std::string plain = "Privacy – Datenschutz – 隐私\n";
    Bytes salt = randomBytes(rng, 32), iv = randomBytes(rng, 32);
    crypto::TextResult ours = encipherContentWith(plain, kPhrase, salt, iv);
    ASSERT_TRUE(ours.ok) << ours.error;
    EXPECT_EQ(ours.text, packIndependently(kPhrase, salt, iv, pkcs7Pad(bytesOf(plain))));
}

TEST(ContentCipher, DeciphersATextPackedIndependently) {
    std::mt19937 rng(12);
    const std::string plain = "Line one\r\nLine two – with a dash, 3 € and ✓\n";
    // The two draws may be evaluated in either order, which does no harm: the packed text carries
    // whichever salt and IV it was made with.
    std::string packed = packIndependently(kPhrase, randomBytes(rng, 32), randomBytes(rng, 32),
                                           pkcs7Pad(bytesOf(plain)));
    crypto::TextResult r = decipherContent(packed + "\n", kPhrase);  // as a file ends
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.text, plain);
}

// Length 0 must come back as a success with an empty text, not as an error. Lengths 0, 32, 64 and
// 96 are the ones that gain a whole block of padding.
TEST(ContentCipher, RoundTripsRandomUtf8TextsOfEveryLengthUpTo100) {
    std::mt19937 rng(13);
    for (size_t n = 0; n <= 100; ++n) {
        SCOPED_TRACE("length " + std::to_string(n));
        std::string plain = randomUtf8(rng, n);
        ASSERT_EQ(plain.size(), n);
        crypto::TextResult sealed = encipherContent(plain, kPhrase);
        ASSERT_TRUE(sealed.ok) << sealed.error;
        crypto::TextResult back = decipherContent(sealed.text, kPhrase);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.text, plain);
    }
}

TEST(ContentCipher, EachEncipheringDrawsAFreshSaltAndIv) {
    crypto::TextResult a = encipherContent("same text", kPhrase);
    crypto::TextResult b = encipherContent("same text", kPhrase);
    ASSERT_TRUE(a.ok && b.ok);
    // 64 bytes are 512 bits, which need 86 digits of 6 bits. The 86th digit also holds the first 4
    // bits of the cipher text.
    EXPECT_NE(a.text.substr(0, 86), b.text.substr(0, 86));  // the 64 bytes of salt and IV
}

TEST(ContentCipher, RefusesToEncipherWhatItCouldNotDecipher) {
    // Sizes that are right, so that each of the last two calls has one wrong argument only: a
    // 16-byte salt, then a 31-byte IV.
    Bytes salt(32, 1), iv(32, 2);
    EXPECT_FALSE(encipherContent("text", "").ok);
    EXPECT_FALSE(encipherContent("\xc3\x28", kPhrase).ok);
    EXPECT_FALSE(encipherContent("\xed\xa0\x80", kPhrase).ok);  // a UTF-16 surrogate
    EXPECT_FALSE(encipherContent("\xc0\xaf", kPhrase).ok);      // an overlong '/'
    EXPECT_FALSE(encipherContentWith("text", kPhrase, Bytes(16, 1), iv).ok);
    EXPECT_FALSE(encipherContentWith("text", kPhrase, salt, Bytes(31, 2)).ok);
}

// Every bad input: ok false, no text, one line that says what is wrong and never holds the
// pass phrase.
TEST(ContentCipher, BadInputGivesOneLineAndNoText) {
    std::mt19937 rng(14);
    Bytes salt = randomBytes(rng, 32), iv = randomBytes(rng, 32);
    const std::string plain = "The privacy text of the game, long enough for two blocks.";
    std::string good = packIndependently(kPhrase, salt, iv, pkcs7Pad(bytesOf(plain)));
    // The same bytes as in `good` before Base64, kept so that cases can cut or alter them at an
    // exact byte. The 57-byte text pads to 64, so raw is 128 bytes long.
    Bytes raw = salt;
    raw.insert(raw.end(), iv.begin(), iv.end());
    Bytes sealed = mcryptCbcEncrypt(keyOf(kPhrase, salt), iv, pkcs7Pad(bytesOf(plain)));
    raw.insert(raw.end(), sealed.begin(), sealed.end());
    auto cut = [&](size_t n) { return toBase64(Bytes(raw.begin(), raw.begin() + n)); };
    Bytes unpadded = bytesOf(std::string(64, 'a'));  // whole blocks, last byte 'a' = 0x61
    Bytes latin1 = bytesOf("caf\xe9 au lait");       // valid padding, not UTF-8
    Bytes flipped = raw;
    // In CBC this garbles the whole first plain block but changes just one bit of the second, at
    // text byte 42. The padding in bytes 57 to 63 stays intact, so the error has to come from the
    // UTF-8 check.
    flipped[64 + 10] ^= 0x01;  // one bit of the first cipher block: the first block is noise

    struct Case {
        const char* name;
        std::string packaged, phrase;
        const char* says;
    };
    // The fixed seed matters for the wrong phrases: noise ends in valid padding about once in 256
    // tries, and a fresh salt on each run would make these cases fail now and then. With the last
    // block missing, the text ends in 'o' = 0x6f, more than 32 and so no padding length.
    const Case cases[] = {
        {"wrong pass phrase", good, "Wr0ngDigger9Boom", "wrong pass phrase"},
        {"pass phrase one letter off", good, "Tr4ckDigger9BooM", "wrong pass phrase"},
        {"no pass phrase", good, "", "no pass phrase"},
        {"empty file", "", kPhrase, "truncated"},
        {"salt and IV only", cut(64), kPhrase, "truncated"},
        {"half the salt", cut(16), kPhrase, "truncated"},
        {"a block cut short", cut(raw.size() - 7), kPhrase, "not a whole number of 32-byte"},
        {"last block missing", cut(raw.size() - 32), kPhrase, "bad padding"},
        {"Base64 cut short", good.substr(0, good.size() - 3), kPhrase, "not Base64"},
        {"not Base64", "<html>404 Not Found</html>", kPhrase, "not Base64"},
        {"URL alphabet", std::string(good).replace(8, 1, "-"), kPhrase, "not Base64"},
        {"bad padding", packIndependently(kPhrase, salt, iv, unpadded), kPhrase, "bad padding"},
        {"not UTF-8", packIndependently(kPhrase, salt, iv, pkcs7Pad(latin1)), kPhrase, "UTF-8"},
        {"a flipped bit", toBase64(flipped), kPhrase, "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crypto::TextResult r = decipherContent(c.packaged, c.phrase);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.text.empty());
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find(kPhrase), std::string::npos) << r.error;
        // Searching for an empty string succeeds at position 0, so the check would fail in the
        // case without a pass phrase.
        if (!c.phrase.empty()) {
            EXPECT_EQ(r.error.find(c.phrase), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace dig::test
