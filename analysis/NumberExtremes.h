#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "history/Draw.h"

namespace mirrabel {

// The highest or the lowest value, and every number that has it, ascending.
template <class T>
struct Extreme {
  T value{};
  std::vector<int> numbers;
};

// The highest and the lowest of the values of the numbers 1..51 (a count, a
// rating), leaving out `skipped` (the tested number of the Conjunction
// Analyzer; 0 leaves none out).
template <class T>
struct Extremes {
  Extreme<T> highest;
  Extreme<T> lowest;
};

// `values` is indexed by number (a NumberArray, or the archive's counts of 1..53).
template <class Values, class T = std::decay_t<decltype(std::declval<Values>()[1])>>
Extremes<T> extremesOf(const Values& values, int skipped = 0) {
  Extremes<T> extremes;
  bool first = true;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    if (n == skipped) continue;
    const T value = values[static_cast<std::size_t>(n)];
    if (first || value > extremes.highest.value) extremes.highest = {value, {}};
    if (first || value < extremes.lowest.value) extremes.lowest = {value, {}};
    if (value == extremes.highest.value) extremes.highest.numbers.push_back(n);
    if (value == extremes.lowest.value) extremes.lowest.numbers.push_back(n);
    first = false;
  }
  return extremes;
}

}  // namespace mirrabel
