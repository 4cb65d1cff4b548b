/*
 * Checks the search for the highest and lowest value over the numbers 1 to 51, with the numbers
 * that share each. The cases run on counts and on ratings, since the search is generic in its
 * value type. Index 0 of the arrays belongs to no number and must never show up in a result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/NumberExtremes.h"

namespace mirrabel {
namespace {

// Counts of 1 for every number but the ones set.
NumberArray<std::int16_t> countsWith(std::vector<std::pair<int, std::int16_t>> set) {
  // Index 0 keeps its 0, below the common count of 1, so a search that wrongly read it would
  // report a lowest value of 0 when all counts are alike.
  NumberArray<std::int16_t> counts{};
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) counts[n] = 1;
  for (const auto& [number, count] : set) counts[number] = count;
  return counts;
}

// The numbers 1..51 without those left out.
std::vector<int> allBut(std::vector<int> left) {
  std::vector<int> numbers;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    if (std::find(left.begin(), left.end(), n) == left.end()) numbers.push_back(n);
  }
  return numbers;
}

TEST(NumberExtremes, NamesEveryNumberOfTheHighestAndLowestValueInAscendingOrder) {
  struct Case {
    std::string what;
    NumberArray<std::int16_t> counts;
    // 0 leaves no number out. With 7 skipped, its count of 20 is passed over and 8 wins with 3.
    int skipped;
    std::int16_t highest;
    std::vector<int> highestNumbers;
    std::int16_t lowest;
    std::vector<int> lowestNumbers;
  };
  const std::vector<Case> cases{
      {"one each", countsWith({{17, 9}, {3, 0}}), 0, 9, {17}, 0, {3}},
      {"ties", countsWith({{51, 4}, {2, 4}, {30, 0}, {1, 0}}), 0, 4, {2, 51}, 0, {1, 30}},
      {"the first and last numbers", countsWith({{1, 5}, {51, -1}}), 0, 5, {1}, -1, {51}},
      {"the tested number left out", countsWith({{7, 20}, {8, 3}}), 7, 3, {8}, 1, allBut({7, 8})},
      {"all alike", countsWith({}), 0, 1, allBut({}), 1, allBut({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Extremes<std::int16_t> found = extremesOf(c.counts, c.skipped);
    EXPECT_EQ(found.highest.value, c.highest);
    EXPECT_EQ(found.highest.numbers, c.highestNumbers);
    EXPECT_EQ(found.lowest.value, c.lowest);
    EXPECT_EQ(found.lowest.numbers, c.lowestNumbers);
  }
}

TEST(NumberExtremes, TakesRatingsAsWellAsCounts) {
  NumberArray<double> ratings{};
  ratings[0] = 99.0;  // index 0 belongs to no number
  ratings[21] = 10.0;
  // The other 49 numbers stay at 0.0, between the two extremes.
  ratings[14] = -0.5;
  const Extremes<double> found = extremesOf(ratings);
  EXPECT_EQ(found.highest.value, 10.0);
  EXPECT_EQ(found.highest.numbers, std::vector<int>{21});
  EXPECT_EQ(found.lowest.value, -0.5);
  EXPECT_EQ(found.lowest.numbers, std::vector<int>{14});
}

}  // namespace
}  // namespace mirrabel
