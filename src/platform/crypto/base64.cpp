/*
 * Converts bytes to Base64 text and back, with OpenSSL's block coder working on bounded pieces.
 * Encoding appends each piece's characters to one string. Decoding goes over the text twice: the
 * first pass drops layout and checks alphabet, padding and length, and only a text that passed
 * reaches the coder in the second. A refused text comes back as a result with ok unset and a
 * reason.
 */
#include "platform/crypto/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>

namespace dig::crypto {

namespace {

// OpenSSL's block coder takes int lengths; the text goes through it in pieces this long.
constexpr size_t kBytesPerPiece = 3 * 16384;
// The characters for exactly kBytesPerPiece bytes (49152 bytes give 65536). Both are whole groups,
// so '=' can only arise in the last piece and the pieces join without a seam.
constexpr size_t kCharsPerPiece = 4 * 16384;

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isLayout(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

BytesResult failure(std::string why) {
    BytesResult r;
    r.error = "not Base64: " + why;
    return r;
}

std::string describe(char c, size_t offset) {
    char buf[64];
    unsigned char u = static_cast<unsigned char>(c);
    // Blanks, control characters and bytes above ASCII are shown in hex, so the reason stays one
    // readable line.
    if (u >= 0x21 && u < 0x7f)
        std::snprintf(buf, sizeof buf, "'%c' at offset %zu", c, offset);
    else
        std::snprintf(buf, sizeof buf, "byte 0x%02x at offset %zu", u, offset);
    return buf;
}

}  // namespace

std::string base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    // The extra byte is for the NUL that EVP_EncodeBlock writes after the text; `written` does not
    // count it.
    unsigned char piece[kCharsPerPiece + 1];
    for (size_t at = 0; at < bytes.size(); at += kBytesPerPiece) {
        size_t n = std::min(kBytesPerPiece, bytes.size() - at);
        int written = EVP_EncodeBlock(piece, bytes.data() + at, static_cast<int>(n));
        out.append(reinterpret_cast<const char*>(piece), static_cast<size_t>(written));
    }
    return out;
}

BytesResult base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (isLayout(c)) continue;
        if (c == '=') {
            ++padding;
        } else if (sextet(c) < 0) {
            return failure(describe(c, i));
        } else if (padding > 0) {
            return failure("text after the '=' padding, at offset " + std::to_string(i));
        }
        compact.push_back(c);
    }
    if (compact.size() % 4 != 0)
        return failure(std::to_string(compact.size()) +
                       " characters, not whole groups of four (cut short?)");
    // "A===" gets as far as this. The check also keeps the index below in range: "====" would make
    // it 4 - 4 - 1.
    if (padding > 2) return failure("more than two '=' at the end");
    if (padding > 0) {
        // The last character before the padding carries bits that no byte uses; a coder
        // leaves them zero.
        int last = sextet(compact[compact.size() - padding - 1]);
        // Two '=' leave 4 unused bits, one leaves 2. "QQ==" passes (Q is 16, low four bits zero);
        // "QR==" is refused (R is 17).
        if (last & (padding == 2 ? 0x0f : 0x03))
            return failure("stray bits before the '=' padding");
    }

    BytesResult r;
    r.bytes.resize(compact.size() / 4 * 3);
    size_t written = 0;
    for (size_t at = 0; at < compact.size(); at += kCharsPerPiece) {
        size_t n = std::min(kCharsPerPiece, compact.size() - at);
        int got = EVP_DecodeBlock(r.bytes.data() + written,
                                  reinterpret_cast<const unsigned char*>(compact.data() + at),
                                  static_cast<int>(n));
        if (got < 0 || static_cast<size_t>(got) != n / 4 * 3)
            return failure("refused by the decoder");
        written += static_cast<size_t>(got);
    }
    // "QQ==" decodes to 3 bytes, less 2 for the padding, leaving 1. An empty text succeeds with no
    // bytes.
    r.bytes.resize(written - padding);  // the decoder writes zero bytes for the padding
    r.ok = true;
    return r;
}

}  // namespace dig::crypto
