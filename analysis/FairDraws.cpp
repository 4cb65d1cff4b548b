/*
 * Seeds the generator, fills the pool that next() shuffles, and turns random bits into real
 * numbers.
 */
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
  // Each call advances seed, the local copy, so the four words come from successive steps.
  for (auto& word : state_) word = splitMix(seed);
  std::iota(pool_.begin(), pool_.end(), Number{1});
}

double FairDraws::unit() {
  return (static_cast<double>(nextBits() >> 11) + 0.5) * 0x1p-53;
}

}  // namespace mirrabel
