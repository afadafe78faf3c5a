// One Rijndael block cipher with a 256-bit key (14 rounds), for a block of 8 words (the
// 256-bit block of the content cipher) or 4 words (the 128-bit AES block, used by the tables'
// check against the published AES-256 example). Byte-wise: the state is 4 rows x Nb columns,
// byte i of a block is row i % 4 of column i / 4.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/crypto/internal/rijndael_tables.h"

namespace dig::crypto {

class RijndaelBlock {
  public:
    static constexpr int kKeyBytes = 32;
    static constexpr int kRounds = 14;
    static constexpr int kMaxBlockWords = 8;

    // blockWords is 4 or 8; key holds kKeyBytes bytes.
    RijndaelBlock(const RijndaelTables& tables, int blockWords, const uint8_t* key);
    ~RijndaelBlock();  // wipes the round keys
    RijndaelBlock(const RijndaelBlock&) = delete;
    RijndaelBlock& operator=(const RijndaelBlock&) = delete;

    size_t blockBytes() const { return 4 * static_cast<size_t>(nb_); }
    void encrypt(const uint8_t* in, uint8_t* out) const;  // one block; in may equal out
    void decrypt(const uint8_t* in, uint8_t* out) const;

  private:
    void addRoundKey(uint8_t* s, int round) const;
    void shiftRows(uint8_t* s, bool inverse) const;
    void mixColumns(uint8_t* s, bool inverse) const;

    const RijndaelTables& t_;
    int nb_;
    int shift_[4];  // how far row r moves left: 0 1 2 3 for 4 words, 0 1 3 4 for 8
    uint8_t roundKeys_[4 * kMaxBlockWords * (kRounds + 1)];
};

}  // namespace dig::crypto
