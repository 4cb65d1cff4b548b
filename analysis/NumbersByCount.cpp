#include "analysis/NumbersByCount.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <span>

namespace mirrabel {

namespace {

constexpr int kSix = static_cast<int>(std::tuple_size_v<Draw>);
constexpr NumberBits kEveryNumber = ((NumberBits{1} << (kHighestNumber + 1)) - 1) & ~NumberBits{1};

// The numbers in a set, counted in the word itself: the build targets
// processors without a popcount instruction, where std::popcount is a call.
int sizeOf(NumberBits numbers) {
  numbers -= (numbers >> 1) & 0x5555555555555555u;
  numbers = (numbers & 0x3333333333333333u) + ((numbers >> 2) & 0x3333333333333333u);
  numbers = (numbers + (numbers >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<int>((numbers * 0x0101010101010101u) >> 56);
}

// The `wanted` lowest numbers of `numbers`.
NumberBits lowestOf(NumberBits numbers, int wanted) {
  NumberBits taken = 0;
  for (int i = 0; i < wanted; ++i) {
    const NumberBits lowest = numbers & (~numbers + 1);
    taken |= lowest;
    numbers ^= lowest;
  }
  return taken;
}

// Walks the sets from `first` by `step` until six numbers are held: every
// number of a set passed whole, and the lowest numbers of the set that makes
// up the six.
template <class Size>
NumberBits firstSix(std::span<const NumberBits> sets, int first, int step, Size size) {
  NumberBits six = 0;
  int held = 0;
  for (int at = first;; at += step) {
    const auto i = static_cast<std::size_t>(at);
    const int there = size(i);
    if (held + there >= kSix) return six | lowestOf(sets[i], kSix - held);
    six |= sets[i];
    held += there;
  }
}

}  // namespace

Draw sixOf(NumberBits six) {
  assert(sizeOf(six) == kSix && "a pick holds six numbers");
  Draw draw{};
  for (Number& n : draw) {
    n = static_cast<Number>(std::countr_zero(six));
    six &= six - 1;
  }
  return draw;
}

NumbersByCount::NumbersByCount() {
  withCount_[0] = kEveryNumber;
  sizes_[0] = kHighestNumber;
}

void NumbersByCount::add(int number) {
  const auto from = static_cast<std::size_t>(counts_[number]++);
  assert(from < kTableRows && "a window holds at most the table's draws");
  withCount_[from] ^= numberBit(number);
  withCount_[from + 1] |= numberBit(number);
  --sizes_[from];
  ++sizes_[from + 1];
  if (static_cast<int>(from) == highest_) ++highest_;
  if (static_cast<int>(from) == lowest_ && sizes_[from] == 0) ++lowest_;
}

void NumbersByCount::remove(int number) {
  const auto from = static_cast<std::size_t>(counts_[number]--);
  assert(from > 0 && "a number leaves the window only after it came");
  withCount_[from] ^= numberBit(number);
  withCount_[from - 1] |= numberBit(number);
  --sizes_[from];
  ++sizes_[from - 1];
  if (static_cast<int>(from) == lowest_) --lowest_;
  if (static_cast<int>(from) == highest_ && sizes_[from] == 0) --highest_;
}

Draw NumbersByCount::highestSix() const {
  return sixOf(firstSix(withCount_, highest_, -1, [&](std::size_t c) { return sizes_[c]; }));
}

Draw NumbersByCount::lowestSix() const {
  return sixOf(firstSix(withCount_, lowest_, 1, [&](std::size_t c) { return sizes_[c]; }));
}

Draw highestSixOfSmallKeys(const NumberArray<int>& key) {
  std::array<NumberBits, kSmallKeys> withKey{};
  int highest = 0;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    assert(key[n] >= 0 && key[n] < kSmallKeys && "a key within the sets");
    withKey[static_cast<std::size_t>(key[n])] |= numberBit(n);
    highest = std::max(highest, key[n]);
  }
  return sixOf(firstSix(withKey, highest, -1, [&](std::size_t k) { return sizeOf(withKey[k]); }));
}

}  // namespace mirrabel
