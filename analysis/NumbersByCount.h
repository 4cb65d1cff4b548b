#pragma once

#include <array>
#include <cstdint>

#include "history/Draw.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

// A set of the numbers 1..51 as the bits 1..51 of a word.
using NumberBits = std::uint64_t;

inline constexpr NumberBits numberBit(int number) {
  return NumberBits{1} << number;
}

// The six numbers of a set of six, ascending.
Draw sixOf(NumberBits six);

// The numbers of each count in a window of at most kTableRows draws, a set
// for each count, so that the six of the highest (or lowest) counts are read
// off the few counts at the top (or bottom) instead of by ranking the 51
// numbers: a draw coming into the window or leaving it moves at most six
// numbers by one count.
class NumbersByCount {
 public:
  NumbersByCount();  // every number at count 0

  int count(int number) const { return counts_[number]; }
  void add(int number);     // its count one up
  void remove(int number);  // its count one down

  // The six of the highest counts, a tie going to the lower number; ascending.
  Draw highestSix() const;
  // The six of the lowest counts, a tie going to the lower number; ascending.
  Draw lowestSix() const;

 private:
  NumberArray<std::int16_t> counts_{};
  std::array<NumberBits, kTableRows + 1> withCount_{};
  std::array<std::uint8_t, kTableRows + 1> sizes_{};  // the numbers in each set
  int highest_ = 0;                                   // no number has a count above it
  int lowest_ = 0;                                    // nor below it
};

// The six of the highest keys, a tie going to the lower number, ascending,
// where every key lies in 0..kSmallKeys - 1 (enough for the 'OVERDUE' bars,
// at most 331 pixels high in steps of 4): the numbers of each key gathered as
// sets, then read from the top.
inline constexpr int kSmallKeys = 84;
Draw highestSixOfSmallKeys(const NumberArray<int>& key);

}  // namespace mirrabel
