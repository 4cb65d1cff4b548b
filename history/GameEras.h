#pragma once

#include "history/Draw.h"

namespace mirrabel {

// The game drew from 1..49 up to draw 337, from 1..53 in draws 338..484 and
// from 1..51 since draw 485. A fair draw is a chance six of its own era's range.
inline constexpr DrawIndex kLastDrawOf49 = 337;
inline constexpr DrawIndex kLastDrawOf53 = 484;

constexpr int highestNumberDrawnIn(DrawIndex draw) {
  if (draw <= kLastDrawOf49) return 49;
  if (draw <= kLastDrawOf53) return 53;
  return kHighestNumber;
}

}  // namespace mirrabel
