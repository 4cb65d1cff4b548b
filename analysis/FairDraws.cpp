#include "analysis/FairDraws.h"

#include <numeric>

namespace mirrabel {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

FairDraws::FairDraws(std::uint64_t seed) {
  for (auto& word : state_) word = splitMix(seed);
  std::iota(pool_.begin(), pool_.end(), Number{1});
}

double FairDraws::unit() {
  return (static_cast<double>(nextBits() >> 11) + 0.5) * 0x1p-53;
}

Draw FairDraws::next() {
  return next(kHighestNumber);
}

Draw FairDraws::next(int inPlay) {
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
