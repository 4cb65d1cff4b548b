/*
 * Checks how a set of per-number counts becomes a bar chart's scale: the largest and smallest
 * count, the units per count and the step between labels. Hand-made counts go straight to the
 * frequency or conjunction function, and the last test first counts companions from a table built
 * on a fixture history. The expected scales equal 331 (frequency) or 317 (conjunction) divided by
 * largest minus smallest, rounded down.
 */
#include <gtest/gtest.h>

#include "analysis/BarChartScale.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

NumberCounts countsOf(int every, std::initializer_list<std::pair<int, int>> exceptions) {
  NumberCounts counts{};
  for (int n = kLowestNumber; n <= kHighestNumber; ++n)
    counts[n] = static_cast<std::int16_t>(every);
  // Exceptions are written after the fill, so they replace the common count.
  for (const auto& [n, count] : exceptions) counts[n] = static_cast<std::int16_t>(count);
  return counts;
}

TEST(BarChartScaleTest, FrequencyChartOfTwoYears) {
  // The shape of the two-year counts: 15 drawn 38 times, 49 only 17.
  const BarChartScale chart = frequencyChartScale(countsOf(25, {{15, 38}, {49, 17}, {3, 18}}));
  EXPECT_EQ(chart.largest, 38);
  EXPECT_EQ(chart.smallest, 17);
  // The range is 38 - 17 = 21, and 331 / 21 = 15.76 is cut to 15.
  EXPECT_EQ(chart.scale, 15);
  EXPECT_EQ(chart.labelStep, 2);
}

TEST(BarChartScaleTest, FrequencyChartOfSixWeeks) {
  const BarChartScale chart = frequencyChartScale(countsOf(1, {{14, 5}, {16, 5}, {2, 0}}));
  EXPECT_EQ(chart.largest, 5);
  EXPECT_EQ(chart.smallest, 0);
  EXPECT_EQ(chart.scale, 66);
  EXPECT_EQ(chart.labelStep, 1);
}

TEST(BarChartScaleTest, EqualCountsTakeARangeOfOne) {
  struct Case {
    int every;
    int largest;
    int smallest;
  };
  // All 4: no range at all. All 0: largest stays 1.
  const Case cases[] = {{4, 4, 4}, {0, 1, 0}};
  for (const Case& c : cases) {
    const BarChartScale chart = frequencyChartScale(countsOf(c.every, {}));
    EXPECT_EQ(chart.largest, c.largest);
    EXPECT_EQ(chart.smallest, c.smallest);
    // Both cases end with a range of 1, hence the full 331.
    EXPECT_EQ(chart.scale, 331);
  }
}

TEST(BarChartScaleTest, ConjunctionChartOfNumberOne) {
  NumberCounts counts = countsOf(2, {{5, 4}, {9, 0}});
  // Number 1 is the tested one here, so the smallest count of 0 must come from number 9.
  counts[1] = 0;
  const BarChartScale chart = conjunctionChartScale(counts, 1);
  EXPECT_EQ(chart.largest, 4);
  EXPECT_EQ(chart.smallest, 0);
  EXPECT_EQ(chart.scale, 79);
  EXPECT_EQ(chart.labelStep, 1);
}

TEST(BarChartScaleTest, ConjunctionRangeLeavesOutTheTestedNumber) {
  // The tested number's own counter is 0 and must not become the smallest.
  const BarChartScale chart = conjunctionChartScale(countsOf(2, {{30, 0}, {8, 6}}), 30);
  EXPECT_EQ(chart.smallest, 2);
  EXPECT_EQ(chart.largest, 6);
  // 317 / (6 - 2) = 79.25 gives 79; with the 0 of number 30 the range would be 6 and the scale 52.
  EXPECT_EQ(chart.scale, 79);
}

TEST(BarChartScaleTest, ConjunctionOfANumberNeverDrawn) {
  const BarChartScale chart = conjunctionChartScale(NumberCounts{}, 12);
  EXPECT_EQ(chart.largest, 1);
  EXPECT_EQ(chart.smallest, 0);
  EXPECT_EQ(chart.scale, 317);
  EXPECT_EQ(chart.labelStep, 1);
}

TEST(BarChartScaleTest, ConjunctionWithEveryCompanionDrawnOnce) {
  // 51 drawn ten times, each time with five companions of its own.
  std::vector<Draw> newest;
  for (int k = 0; k < 10; ++k) {
    // First runs 1, 6, ..., 46, so the ten draws split 1..50 into fives without overlap.
    const Number first = static_cast<Number>(5 * k + 1);
    newest.push_back({first, static_cast<Number>(first + 1), static_cast<Number>(first + 2),
                      static_cast<Number>(first + 3), static_cast<Number>(first + 4), 51});
  }
  const TwoYearTable table =
      TwoYearTable::build(fixtures::historyEndingWith(newest, {1, 2, 3, 4, 5, 6}));
  NumberCounts counts;
  ASSERT_EQ(conjunctionCounts(table, 5, 51, counts), 10);
  const BarChartScale chart = conjunctionChartScale(counts, 51);
  EXPECT_EQ(chart.largest, 1);
  EXPECT_EQ(chart.smallest, 1);
  EXPECT_EQ(chart.scale, 317);
}

}  // namespace
}  // namespace mirrabel
