#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "history/Draw.h"

namespace mirrabel {

// Draws of a fair game for simulations: six distinct numbers 1..51 (or of
// another era's range), every set equally likely. The generator (xoshiro256**, seeded through
// splitmix64) and the bounded pick are our own, so a seed gives the same draws with every compiler
// and standard library. Defined here, so that a simulation's loop over
// millions of draws keeps each draw in registers.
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

 private:
  std::uint64_t nextBits();
  // 2^32 mod bound, below which a product is drawn again; worked out once
  // for the bounds of the draws, where a division for every number drawn
  // would cost more than the rest of the draw.
  static constexpr std::uint32_t kTabledBounds = 64;
  static constexpr std::array<std::uint32_t, kTabledBounds + 1> kThresholds = [] {
    std::array<std::uint32_t, kTabledBounds + 1> t{};
    for (std::uint32_t b = 1; b <= kTabledBounds; ++b) t[b] = static_cast<std::uint32_t>(-b) % b;
    return t;
  }();
  static std::uint32_t thresholdOf(std::uint32_t bound) {
    return bound <= kTabledBounds ? kThresholds[bound] : static_cast<std::uint32_t>(-bound) % bound;
  }

  std::array<std::uint64_t, 4> state_{};
  std::array<Number, kHighestStoredNumber> pool_{};
};

inline std::uint64_t FairDraws::nextBits() {
  auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

inline std::uint32_t FairDraws::below(std::uint32_t bound) {
  // Multiply-and-shift, drawing again in the small stretch that would favour
  // some values.
  const std::uint32_t threshold = thresholdOf(bound);
  for (;;) {
    const std::uint64_t product = (nextBits() >> 32) * bound;
    if (static_cast<std::uint32_t>(product) >= threshold)
      return static_cast<std::uint32_t>(product >> 32);
  }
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
