#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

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
  Draw next() { return next(kHighestNumber); }
  // The next draw of six from 1..inPlay (6..53), in the order drawn; for 51
  // the same as next().
  Draw next(int inPlay);

  // A whole number in 0..bound-1, every value equally likely; bound >= 1.
  std::uint32_t below(std::uint32_t bound);
  // A real number in (0, 1), every one of 2^53 evenly spaced values alike.
  double unit();

 private:
  std::uint64_t nextBits();

  std::array<std::uint64_t, 4> state_{};
  std::array<Number, kHighestStoredNumber> pool_{};
};

// The three below are in the header so that simulations, which draw millions
// of values, do not pay a call for each, and keep each draw in registers.

inline std::uint64_t FairDraws::nextBits() {
  const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = std::rotl(state_[3], 45);
  return result;
}

inline std::uint32_t FairDraws::below(std::uint32_t bound) {
  // Multiply-and-shift, drawing again in the small stretch that would favour
  // some values. That stretch lies below `bound`, so the division that finds
  // it is needed only when the low part falls there too.
  std::uint64_t product = (nextBits() >> 32) * bound;
  if (static_cast<std::uint32_t>(product) < bound) {
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    while (static_cast<std::uint32_t>(product) < threshold) product = (nextBits() >> 32) * bound;
  }
  return static_cast<std::uint32_t>(product >> 32);
}

inline Draw FairDraws::next(int inPlay) {
  // The first six places of a shuffle of 1..inPlay; the swaps are undone so
  // that the pool is in order again for the next draw.
  const auto size = static_cast<std::uint32_t>(inPlay);
  std::array<std::uint32_t, 6> picked{};
  Draw draw{};
  for (std::uint32_t i = 0; i < 6; ++i) {
    picked[i] = i + below(size - i);
    std::swap(pool_[i], pool_[picked[i]]);
    draw[i] = pool_[i];
  }
  for (std::uint32_t i = 6; i-- > 0;) std::swap(pool_[i], pool_[picked[i]]);
  return draw;
}

}  // namespace mirrabel
