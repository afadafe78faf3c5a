/*
 * Draws its numbers from one shared generator, so the same seed followed by the same calls gives
 * the same results.
 */
#include "platform/engine/random.h"

#include <random>

namespace dig {
namespace {
std::mt19937_64& gen() {
    static std::mt19937_64 g(1);
    return g;
}
}  // namespace

void Random::seed(uint64_t s) {
    gen().seed(s);
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(gen());
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    // 24 random bits over [0, 1] inclusive, so both ends can come up.
    uint32_t bits = static_cast<uint32_t>(gen()() >> 40);
    // The divisor is 16777215, the largest 24-bit value, which a float holds exactly, so t can
    // reach 1.0.
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return lo + (hi - lo) * t;
}

float Random::value() {
    return range(0.0f, 1.0f);
}

}  // namespace dig
