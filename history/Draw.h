#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace mirrabel {

// A number of the game, 1..53 over all eras.
using Number = std::uint8_t;

// Six distinct numbers in ascending order.
using Draw = std::array<Number, 6>;

// Position of a draw in the whole history; 1 is the first draw.
using DrawIndex = int;

inline constexpr int kLowestNumber = 1;
inline constexpr int kHighestStoredNumber = 53;
// Every analysis and every menu of numbers works on 1..51.
inline constexpr int kHighestNumber = 51;

// One value for each number 1..51, indexed by the number itself; element 0
// stands for no number and is never read as one.
template <class T>
struct NumberArray : std::array<T, kHighestNumber + 1> {
  using std::array<T, kHighestNumber + 1>::operator[];
  constexpr T& operator[](int number) {
    return std::array<T, kHighestNumber + 1>::operator[](static_cast<std::size_t>(number));
  }
  constexpr const T& operator[](int number) const {
    return std::array<T, kHighestNumber + 1>::operator[](static_cast<std::size_t>(number));
  }
};

inline bool contains(const Draw& draw, int number) {
  return std::find(draw.begin(), draw.end(), number) != draw.end();
}

// Six distinct ascending numbers within 1..53.
inline bool isWellFormed(const Draw& draw) {
  if (draw[0] < kLowestNumber || draw[5] > kHighestStoredNumber) return false;
  for (std::size_t j = 1; j < draw.size(); ++j) {
    if (draw[j] <= draw[j - 1]) return false;
  }
  return true;
}

// Ascending, in place, by the exchanges that the entry and generator screens
// have always made: slot a < b swaps with b when it holds more.
inline void sortAscending(std::array<Number, 6>& numbers) {
  for (std::size_t a = 0; a + 1 < numbers.size(); ++a) {
    for (std::size_t b = a + 1; b < numbers.size(); ++b) {
      if (numbers[a] > numbers[b]) std::swap(numbers[a], numbers[b]);
    }
  }
}

// The six numbers as messages write them: "3 9 17 26 38 44".
inline std::string drawText(const Draw& draw) {
  std::string text;
  for (Number n : draw) {
    if (!text.empty()) text += ' ';
    text += std::to_string(n);
  }
  return text;
}

}  // namespace mirrabel
