#include "level/level_intros.h"

namespace dig {

namespace {
// Levels 6-11 open as 0-5 do.
constexpr LevelIntro kIntros[] = {
    {10, true, -1, false},     // 0 drill
    {10, true, 6, false},      // 1 rock: the workers by the road run off
    {4, true, -1, true},       // 2 stones
    {15, true, -1, true},      // 3 drill: the long fly-in
    {0.5f, false, -1, false},  // 4 rock: opens in the play view
    {-1, false, -1, false},    // 5 stones: opens in the play view, nothing to hand over
    {10, true, -1, false},     // 6 drill
    {10, true, 6, false},      // 7 rock
    {4, true, -1, true},       // 8 stones
    {15, true, -1, true},      // 9 drill
    {0.5f, false, -1, false},  // 10 rock
    {-1, false, -1, false},    // 11 stones
};
}  // namespace

const LevelIntro* levelIntro(int level) {
    constexpr int count = static_cast<int>(sizeof(kIntros) / sizeof(kIntros[0]));
    return level >= 0 && level < count ? &kIntros[level] : nullptr;
}

}  // namespace dig
