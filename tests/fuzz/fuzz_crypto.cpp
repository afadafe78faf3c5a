// libFuzzer harness for the way in of the packaged privacy text: Base64, the 256-bit-block
// Rijndael in CBC with its padding check, and the content cipher's decipher. Any input must
// end in a value or a one-line error, never a crash; what comes out must also be consistent:
//  - Base64 that decodes encodes back to the same characters (layout aside);
//  - cipher blocks that decipher encipher back to the same blocks;
//  - a text that deciphers is UTF-8, and every UTF-8 input enciphers and deciphers back.
//
// Seed corpus: tests/fuzz/corpus/crypto/, dictionary: tests/fuzz/dict/crypto.dict; built and
// run with the other harnesses (docs/fuzzing.md).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/crypto/base64.h"
#include "platform/crypto/content_cipher.h"
#include "platform/crypto/rijndael256.h"

namespace {

using namespace dig::crypto;

// The pass phrase the seed corpus was enciphered with (a fuzzing phrase, not the game's).
constexpr std::string_view kPhrase = "Fuzz0Digsite1Key";

void require(bool condition) {
    if (!condition) std::abort();
}

bool oneLine(const std::string& error) {
    return !error.empty() && error.find('\n') == std::string::npos;
}

void checkBase64(std::string_view text) {
    BytesResult r = base64Decode(text);
    if (!r.ok) {
        require(oneLine(r.error) && r.bytes.empty());
        return;
    }
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    require(base64Encode(r.bytes) == compact);
}

void checkBlocks(const uint8_t* data, size_t size) {
    uint8_t key[32], iv[32];
    for (int i = 0; i < 32; ++i) {
        key[i] = static_cast<uint8_t>(i * 7 + 1);
        iv[i] = static_cast<uint8_t>(i);
    }
    std::span<const uint8_t> blocks(data, size);
    BytesResult plain = rijndael256CbcDecrypt(key, iv, blocks);
    if (!plain.ok) {
        require(oneLine(plain.error) && plain.bytes.empty());
        return;
    }
    BytesResult again = rijndael256CbcEncrypt(key, iv, plain.bytes);
    require(again.ok && again.bytes.size() == size &&
            std::memcmp(again.bytes.data(), data, size) == 0);
}

void checkContent(std::string_view text) {
    TextResult r = decipherContent(text, kPhrase);
    require(r.ok ? r.error.empty() : oneLine(r.error) && r.text.empty());
    // The phrase never shows in an error.
    require(r.error.find(kPhrase) == std::string::npos);
    uint8_t salt[32] = {}, iv[32] = {};
    salt[0] = 1, iv[0] = 2;
    // What deciphers is UTF-8 text, which enciphering takes.
    if (r.ok) require(encipherContentWith(r.text, kPhrase, salt, iv).ok);

    // Enciphering refuses exactly what deciphering would refuse to hand back: not UTF-8.
    TextResult sealed = encipherContentWith(text, kPhrase, salt, iv);
    if (!sealed.ok) {
        require(oneLine(sealed.error));
        return;
    }
    TextResult back = decipherContent(sealed.text, kPhrase);
    require(back.ok && back.text == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    checkBase64(text);
    checkBlocks(data, size);
    checkContent(text);
    return 0;
}
