#pragma once

#include <array>
#include <cstdint>

#include "history/Draw.h"

namespace mirrabel {

// Draws of a fair game for simulations: six distinct numbers 1..51 (or of
// another era's range), every set equally likely. The generator (xoshiro256**, seeded through
// splitmix64) and the bounded pick are our own, so a seed gives the same draws with every compiler
// and standard library.
class FairDraws {
 public:
  explicit FairDraws(std::uint64_t seed);

  // The next draw, its numbers in the order drawn.
  Draw next();
  // The next draw of six from 1..inPlay (6..53), in the order drawn; for 51
  // the same as next().
  Draw next(int inPlay);

  // A whole number in 0..bound-1, every value equally likely; bound >= 1.
  std::uint32_t below(std::uint32_t bound);

 private:
  std::uint64_t nextBits();

  std::array<std::uint64_t, 4> state_{};
  std::array<Number, kHighestStoredNumber> pool_{};
};

}  // namespace mirrabel
