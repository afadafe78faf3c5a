// The colours the procedural models share: construction yellow and orange, steel, rubber,
// glass, and the quarry's earth tones.
#pragma once

#include "platform/engine/math.h"

namespace dig::palette {

constexpr Color kYellow{0.97f, 0.71f, 0.08f};
constexpr Color kOrange{0.95f, 0.42f, 0.08f};
constexpr Color kRed{0.78f, 0.12f, 0.1f};
constexpr Color kWhite{0.93f, 0.93f, 0.9f};
constexpr Color kSteel{0.58f, 0.59f, 0.6f};
constexpr Color kDarkSteel{0.25f, 0.25f, 0.27f};
constexpr Color kRubber{0.09f, 0.09f, 0.1f};
constexpr Color kGlass{0.18f, 0.27f, 0.36f};
constexpr Color kLamp{1.0f, 0.95f, 0.7f};
constexpr Color kTailLamp{0.8f, 0.1f, 0.08f};
constexpr Color kConcrete{0.72f, 0.71f, 0.68f};
constexpr Color kRock{0.52f, 0.48f, 0.44f};
constexpr Color kSand{0.80f, 0.69f, 0.50f};
constexpr Color kDirt{0.62f, 0.50f, 0.36f};
constexpr Color kGrass{0.42f, 0.55f, 0.28f};
constexpr Color kBark{0.38f, 0.26f, 0.16f};
constexpr Color kLeaf{0.22f, 0.45f, 0.2f};
constexpr Color kAsphalt{0.2f, 0.2f, 0.22f};
constexpr Color kOlive{0.36f, 0.40f, 0.22f};
constexpr Color kSkin{0.87f, 0.68f, 0.52f};
constexpr Color kDenim{0.2f, 0.27f, 0.42f};

}  // namespace dig::palette
