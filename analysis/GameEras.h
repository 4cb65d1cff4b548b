#pragma once

#include "history/Draw.h"

namespace mirrabel {

// The game drew six of 1..49 up to draw 337, six of 1..53 in draws 338..484,
// and six of 1..51 from draw 485 on. What chance alone would make of a draw
// depends on the numbers in play then.
inline constexpr DrawIndex kFirstDrawOf51 = 485;

inline int numbersInPlay(DrawIndex draw) {
  if (draw < 338) return 49;
  return draw < kFirstDrawOf51 ? 53 : 51;
}

// The chance that one number is among the six of a fair draw.
inline double chanceOfNumber(DrawIndex draw, int number) {
  const int inPlay = numbersInPlay(draw);
  return number <= inPlay ? 6.0 / inPlay : 0.0;
}

}  // namespace mirrabel
