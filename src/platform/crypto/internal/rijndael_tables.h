// The constant tables of Rijndael, computed from their definitions in GF(2^8) (the field
// with the polynomial x^8 + x^4 + x^3 + x + 1) instead of typed in, and checked once.
#pragma once

#include <cstdint>
#include <string>

namespace dig::crypto {

struct RijndaelTables {
    uint8_t sbox[256];
    uint8_t invSbox[256];
    uint8_t rcon[15];  // rcon[i] = x^(i-1) for the key schedule's rounds 1..14; rcon[0] unused
    // Products with the coefficients of the column mixing and its inverse, by kMix* index.
    uint8_t times[6][256];
};
enum { kMix2, kMix3, kMix9, kMix11, kMix13, kMix14 };
inline constexpr uint8_t kMixFactors[6] = {2, 3, 9, 11, 13, 14};

const RijndaelTables& rijndaelTables();  // computed on first use

// Checks the tables against the properties and published values they must have and
// enciphers the published AES-256 example (a 128-bit block through the same rounds).
// Returns an empty text when all is right, else one line naming the first fault.
std::string checkRijndaelTables(const RijndaelTables& t);

// Multiplication in GF(2^8).
inline uint8_t gfTimes2(uint8_t a) {
    return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}
uint8_t gfMultiply(uint8_t a, uint8_t b);

}  // namespace dig::crypto
