/*
 * Computes the cipher's tables from field arithmetic and checks them against known values. The
 * S-box comes from multiplicative inverses found through logarithms, the product tables from
 * gfMultiply, the round constants from repeated doubling. The check goes from single tables to a
 * full block enciphered and deciphered, so a fault is named as close to its source as possible.
 * The tables are built once and shared as constants.
 */
#include "platform/crypto/internal/rijndael_tables.h"

#include <cstdio>
#include <cstring>

#include "platform/crypto/internal/rijndael_block.h"

namespace dig::crypto {

namespace {

uint8_t rotateLeft(uint8_t b, int n) {
    // The shift works on an int; the cast drops the bits above the byte. 0x81 by 1 is 0x102 |
    // 0x01, cut to 0x03.
    return static_cast<uint8_t>((b << n) | (b >> (8 - n)));
}

RijndaelTables computeTables() {
    RijndaelTables t{};
    // Powers of the generator 3 give logarithms, and with them the multiplicative inverses.
    uint8_t power[255];
    uint8_t logarithm[256] = {};
    uint8_t p = 1;
    // The 255 powers run through each nonzero byte once, so every logarithm but that of 0 gets
    // set.
    for (int i = 0; i < 255; ++i) {
        power[i] = p;
        logarithm[p] = static_cast<uint8_t>(i);
        // p plus its double is 3p in this field, where addition is XOR: 1, 3, 5, 15 and so on.
        p = static_cast<uint8_t>(p ^ gfTimes2(p));
    }
    for (int x = 0; x < 256; ++x) {
        // The inverse of 3^n is 3^(255 - n). The % 255 matters for x = 1, whose logarithm 0 would
        // otherwise index one past the end. 0 has no inverse and stands for itself.
        uint8_t inverse = x == 0 ? 0 : power[(255 - logarithm[x]) % 255];
        // For x = 1 the inverse is 1, the rotations XOR to 0x1f, and 0x1f ^ 0x63 = 0x7c.
        uint8_t s = static_cast<uint8_t>(inverse ^ rotateLeft(inverse, 1) ^ rotateLeft(inverse, 2) ^
                                         rotateLeft(inverse, 3) ^ rotateLeft(inverse, 4) ^ 0x63);
        t.sbox[x] = s;
        t.invSbox[s] = static_cast<uint8_t>(x);
    }
    for (int f = 0; f < 6; ++f)
        for (int x = 0; x < 256; ++x)
            t.times[f][x] = gfMultiply(static_cast<uint8_t>(x), kMixFactors[f]);
    uint8_t r = 1;
    // Doubles from 1: rcon[8] is 0x80, and rcon[9] wraps round through the field polynomial to
    // 0x1b.
    for (int i = 1; i < 15; ++i) {
        t.rcon[i] = r;
        r = gfTimes2(r);
    }
    return t;
}

std::string hexByte(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02x", v & 0xffu);
    return buf;
}

}  // namespace

uint8_t gfMultiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    // Adds a doubled copy of `a` for each set bit of b. 3 times 3: product is 3, `a` becomes 6,
    // then 3 ^ 6 = 5. At most eight passes; a zero b gives 0.
    while (b) {
        if (b & 1) product ^= a;
        a = gfTimes2(a);
        b >>= 1;
    }
    return product;
}

const RijndaelTables& rijndaelTables() {
    // Built by the first caller; the language guarantees a single initialisation even across
    // threads.
    static const RijndaelTables tables = computeTables();
    return tables;
}

std::string checkRijndaelTables(const RijndaelTables& t) {
    bool seen[256] = {};
    for (int x = 0; x < 256; ++x) {
        uint8_t s = t.sbox[x];
        // No repeat among 256 outputs means the S-box is a permutation, which is what makes an
        // inverse table possible.
        if (seen[s]) return "the S-box maps two bytes to " + hexByte(s);
        seen[s] = true;
        if (t.invSbox[s] != x) return "the inverse S-box does not undo the S-box at " + hexByte(x);
        // The S-box was chosen with no fixed and no opposite fixed points.
        if (s == x || s == (x ^ 0xff)) return "the S-box has a fixed point at " + hexByte(x);
    }
    struct Known {
        uint8_t in, out;
    };
    // Entries printed in the Rijndael and AES papers.
    const Known sbox[] = {{0x00, 0x63}, {0x01, 0x7c}, {0x53, 0xed}, {0x9a, 0xb8}, {0xff, 0x16}};
    for (const Known& k : sbox)
        if (t.sbox[k.in] != k.out)
            return "S-box entry " + hexByte(k.in) + " is " + hexByte(t.sbox[k.in]) +
                   ", should be " + hexByte(k.out);
    const uint8_t rcon[15] = {0,    0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40,
                              0x80, 0x1b, 0x36, 0x6c, 0xd8, 0xab, 0x4d};
    // Starts at 1, as the key schedule never reads rcon[0].
    for (int i = 1; i < 15; ++i)
        if (t.rcon[i] != rcon[i]) return "round constant " + std::to_string(i) + " is wrong";
    // The example product of the Rijndael paper; then each table of products against its
    // factor written as a sum of doublings (9 = 8 + 1, 11 = 8 + 2 + 1, ...).
    if (gfMultiply(0x57, 0x83) != 0xc1) return "multiplication in GF(2^8) is wrong";
    // The expected products are built from doublings alone, not through gfMultiply, which filled
    // the tables.
    for (int x = 0; x < 256; ++x) {
        const uint8_t x1 = static_cast<uint8_t>(x), x2 = gfTimes2(x1), x4 = gfTimes2(x2),
                      x8 = gfTimes2(x4);
        const uint8_t sums[6] = {x2,
                                 static_cast<uint8_t>(x2 ^ x1),
                                 static_cast<uint8_t>(x8 ^ x1),
                                 static_cast<uint8_t>(x8 ^ x2 ^ x1),
                                 static_cast<uint8_t>(x8 ^ x4 ^ x1),
                                 static_cast<uint8_t>(x8 ^ x4 ^ x2)};
        for (int f = 0; f < 6; ++f)
            if (t.times[f][x] != sums[f])
                return "the table of products with " + std::to_string(kMixFactors[f]) +
                       " is wrong at " + hexByte(x1);
    }

    // The AES-256 example: the same key schedule and rounds, with the 128-bit block.
    uint8_t key[32];
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<uint8_t>(i);
    const uint8_t plain[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                               0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    const uint8_t expected[16] = {0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf,
                                  0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60, 0x89};
    // Uses the tables passed in, not rijndaelTables(), so the example tests the same set as the
    // checks above.
    RijndaelBlock block(t, 4, key);
    uint8_t out[16];
    block.encrypt(plain, out);
    if (std::memcmp(out, expected, sizeof out) != 0)
        return "the AES-256 example enciphers to the wrong block";
    // Deciphers in place, which the cipher allows because it works on its own copy of the block.
    block.decrypt(out, out);
    if (std::memcmp(out, plain, sizeof out) != 0)
        return "the AES-256 example does not decipher back";
    return "";
}

}  // namespace dig::crypto
