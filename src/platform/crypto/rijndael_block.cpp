/*
 * Enciphers and deciphers one block with round keys that the constructor expands from the 32-byte
 * key. Both directions work on a local copy of the block and pass it through byte substitution,
 * row shifts, column mixing and key addition; decrypt undoes encrypt's steps in reverse order. The
 * block size fixed at construction sets the number of columns, the row shifts and how many round
 * keys are made.
 */
#include "platform/crypto/internal/rijndael_block.h"

#include <openssl/crypto.h>

#include <cstring>

namespace dig::crypto {

// Keeps a reference to the tables, which must outlive this object. A blockWords other than 8 is
// taken as 4.
RijndaelBlock::RijndaelBlock(const RijndaelTables& tables, int blockWords, const uint8_t* key)
    : t_(tables), nb_(blockWords == 8 ? 8 : 4) {
    shift_[0] = 0;
    shift_[1] = 1;
    shift_[2] = nb_ == 8 ? 3 : 2;
    shift_[3] = nb_ == 8 ? 4 : 3;

    // Key schedule for an 8-word key: Nb x 15 words, word i at roundKeys_[4i].
    constexpr int nk = kKeyBytes / 4;
    // 8 * 15 = 120 words for the large block, 60 for the small one. The highest rcon index is
    // therefore 119 / 8 = 14.
    const int words = nb_ * (kRounds + 1);
    std::memcpy(roundKeys_, key, kKeyBytes);
    for (int i = nk; i < words; ++i) {
        uint8_t w[4];
        std::memcpy(w, roundKeys_ + 4 * (i - 1), 4);
        // Every eighth word is rotated by one byte, substituted and given a round constant; word 8
        // uses rcon[1].
        if (i % nk == 0) {
            uint8_t first = w[0];
            w[0] = static_cast<uint8_t>(t_.sbox[w[1]] ^ t_.rcon[i / nk]);
            w[1] = t_.sbox[w[2]];
            w[2] = t_.sbox[w[3]];
            w[3] = t_.sbox[first];
        } else if (i % nk == 4) {
            for (uint8_t& b : w)
                b = t_.sbox[b];
        }
        for (int j = 0; j < 4; ++j)
            roundKeys_[4 * i + j] = static_cast<uint8_t>(roundKeys_[4 * (i - nk) + j] ^ w[j]);
    }
}

RijndaelBlock::~RijndaelBlock() {
    OPENSSL_cleanse(roundKeys_, sizeof roundKeys_);
}

void RijndaelBlock::addRoundKey(uint8_t* s, int round) const {
    const uint8_t* k = roundKeys_ + 4 * nb_ * round;
    for (size_t i = 0; i < blockBytes(); ++i)
        s[i] ^= k[i];
}

void RijndaelBlock::shiftRows(uint8_t* s, bool inverse) const {
    uint8_t row[kMaxBlockWords];
    for (int r = 1; r < 4; ++r) {
        for (int c = 0; c < nb_; ++c)
            row[c] = s[4 * c + r];
        for (int c = 0; c < nb_; ++c) {
            // With 8 columns and a shift of 3, column 6 takes from (6 + 3) % 8 = 1, and the
            // inverse gives column 1 back from (1 - 3 + 8) % 8 = 6. Adding nb_ keeps the left side
            // of % from going negative.
            int from = inverse ? (c - shift_[r] + nb_) % nb_ : (c + shift_[r]) % nb_;
            s[4 * c + r] = row[from];
        }
    }
}

void RijndaelBlock::mixColumns(uint8_t* s, bool inverse) const {
    // Each column times a fixed polynomial: {03}x^3 + {01}x^2 + {01}x + {02}, or its inverse
    // {0b}x^3 + {0d}x^2 + {09}x + {0e}.
    const auto& m = t_.times;
    for (int c = 0; c < nb_; ++c) {
        uint8_t* col = s + 4 * c;
        // Copied because all four new bytes depend on all four old ones.
        const uint8_t a[4] = {col[0], col[1], col[2], col[3]};
        for (int r = 0; r < 4; ++r) {
            uint8_t a0 = a[r], a1 = a[(r + 1) % 4], a2 = a[(r + 2) % 4], a3 = a[(r + 3) % 4];
            col[r] = inverse ? static_cast<uint8_t>(m[kMix14][a0] ^ m[kMix11][a1] ^ m[kMix13][a2] ^
                                                    m[kMix9][a3])
                             : static_cast<uint8_t>(m[kMix2][a0] ^ m[kMix3][a1] ^ a2 ^ a3);
        }
    }
}

void RijndaelBlock::encrypt(const uint8_t* in, uint8_t* out) const {
    uint8_t s[4 * kMaxBlockWords];
    std::memcpy(s, in, blockBytes());
    addRoundKey(s, 0);
    for (int round = 1; round <= kRounds; ++round) {
        for (size_t i = 0; i < blockBytes(); ++i)
            s[i] = t_.sbox[s[i]];
        shiftRows(s, false);
        // The last round has no column mixing; decrypt matches this by skipping it at round 0.
        if (round != kRounds) mixColumns(s, false);
        addRoundKey(s, round);
    }
    std::memcpy(out, s, blockBytes());
    OPENSSL_cleanse(s, sizeof s);
}

void RijndaelBlock::decrypt(const uint8_t* in, uint8_t* out) const {
    uint8_t s[4 * kMaxBlockWords];
    std::memcpy(s, in, blockBytes());
    addRoundKey(s, kRounds);
    for (int round = kRounds - 1; round >= 0; --round) {
        shiftRows(s, true);
        for (size_t i = 0; i < blockBytes(); ++i)
            s[i] = t_.invSbox[s[i]];
        // The key goes in before the inverse mixing, because encrypt mixed first and added the key
        // afterwards.
        addRoundKey(s, round);
        if (round != 0) mixColumns(s, true);
    }
    std::memcpy(out, s, blockBytes());
    OPENSSL_cleanse(s, sizeof s);
}

}  // namespace dig::crypto
