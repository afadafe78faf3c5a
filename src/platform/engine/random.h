// The one random generator of the game, seedable for tests and automated play (--seed).
#pragma once

#include <cstdint>

namespace dig {

class Random {
  public:
    static void seed(uint64_t seed);
    // Whole numbers: min inclusive, max exclusive (returns min when max <= min).
    static int range(int minInclusive, int maxExclusive);
    // Decimals: both ends inclusive.
    static float range(float minInclusive, float maxInclusive);
    static float value();  // 0..1 inclusive
};

}  // namespace dig
