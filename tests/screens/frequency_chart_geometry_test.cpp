/*
 * Checks the frequency chart's layout as numbers, without drawing anything. Each test starts from
 * a fixture history or from counts set by hand, turns them into figures with cumulativeFigures and
 * passes those to frequencyChartLayout. The expected heights are (count - lowest count) x scale
 * with the fraction dropped, measured up from y = 355; a height of 0 gives 356.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "history/fixture_history.h"
#include "screens/FrequencyChartGeometry.h"

namespace mirrabel {
namespace {

// Bars are stored from the highest number down, so kHighestNumber is at index 0. A number above it
// would wrap to a huge index.
const FrequencyChartBar& barOf(const FrequencyChartLayout& chart, int number) {
  return chart.bars[static_cast<std::size_t>(kHighestNumber - number)];
}

TEST(FrequencyChartGeometryTest, ChartOfTheFirstDrawAlone) {
  // The other 299 draws must not count: the figures are asked for as of draw 1.
  DrawHistory history = fixtures::historyOfCount(300);
  fixtures::setDraw(history, 1, {4, 9, 33, 36, 39, 47});
  const FrequencyChartLayout chart = frequencyChartLayout(cumulativeFigures(history, 1));
  EXPECT_EQ(chart.scale, 331.0);
  EXPECT_EQ(chart.labelStep, 1);
  ASSERT_EQ(chart.marks.size(), 1u);
  EXPECT_EQ(chart.marks[0].y, 24);
  EXPECT_EQ(chart.marks[0].count, 1);
  EXPECT_EQ(chart.marks[0].text, "   1");
  EXPECT_EQ(chart.minText, "   0");
  for (int n : {4, 9, 33, 36, 39, 47}) {
    EXPECT_EQ(barOf(chart, n).top, 24) << n;
    EXPECT_TRUE(barOf(chart, n).hasGuide) << n;
  }
  EXPECT_EQ(barOf(chart, 5).x, 104);
  EXPECT_EQ(barOf(chart, 5).top, 356);
  EXPECT_FALSE(barOf(chart, 5).hasGuide);
}

TEST(FrequencyChartGeometryTest, MarksOfARangeOf83AreSummedInFloatingPoint) {
  ArchiveCounts counts{};
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) counts[static_cast<std::size_t>(n)] = 100;
  // The range is 146 - 63 = 83; the 500 at 52 must stay out of it.
  counts[28] = 146;
  counts[51] = 63;
  counts[52] = 500;
  const FrequencyChartLayout chart = frequencyChartLayout(cumulativeFigures(counts));
  EXPECT_EQ(chart.scale, 331.0 / 83);
  EXPECT_EQ(chart.labelStep, 5);
  // Counts 64 to 147: the mark above the highest count still fits, as 84 x 331 / 83 = 334.98 is
  // below 335.
  ASSERT_EQ(chart.marks.size(), 84u);
  std::vector<std::pair<int, std::string>> labels;
  for (const FrequencyChartMark& mark : chart.marks) {
    if (mark.labelled) labels.emplace_back(mark.y - 8, mark.text);
  }
  // Dropping the fraction per count instead of per mark would drift: 145 stands 82 x 331 / 83 =
  // 327 pixels high, but 82 x 3 is only 246.
  const std::vector<std::pair<int, std::string>> expected{
      {340, "  65"}, {320, "  70"}, {300, "  75"}, {280, "  80"}, {260, "  85"}, {240, "  90"},
      {220, "  95"}, {200, " 100"}, {180, " 105"}, {160, " 110"}, {140, " 115"}, {120, " 120"},
      {100, " 125"}, {80, " 130"},  {60, " 135"},  {40, " 140"},  {20, " 145"}};
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(chart.marks.back().count, 147);
  EXPECT_EQ(chart.minText, "  63");
  EXPECT_EQ(barOf(chart, 28).top, 24);
  // 37 x 331 / 83 = 147.55, cut to 147, not rounded.
  EXPECT_EQ(barOf(chart, 1).top, 355 - 147);
  EXPECT_EQ(barOf(chart, 51).top, 356);
}

TEST(FrequencyChartGeometryTest, EqualCountsTakeARangeOfOne) {
  ArchiveCounts counts{};
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) counts[static_cast<std::size_t>(n)] = 2;
  const FrequencyChartLayout chart = frequencyChartLayout(cumulativeFigures(counts));
  EXPECT_EQ(chart.scale, 331.0);
  ASSERT_EQ(chart.marks.size(), 1u);
  // The mark is one above the shared count, at the full 331 pixels, while the bars stay at height
  // 0.
  EXPECT_EQ(chart.marks[0].count, 3);
  EXPECT_EQ(chart.marks[0].y, 24);
  EXPECT_EQ(chart.minText, "   2");
  for (const FrequencyChartBar& bar : chart.bars) {
    EXPECT_EQ(bar.top, 356);
    EXPECT_FALSE(bar.hasGuide);
  }
}

TEST(FrequencyChartGeometryTest, ScaleStopsAtItsFloorAndBarsAtTheChartsTop) {
  ArchiveCounts counts{};
  counts[1] = 5000;
  counts[2] = 4;
  counts[5] = 3000;
  counts[6] = 3400;
  const FrequencyChartLayout chart = frequencyChartLayout(cumulativeFigures(counts));
  // 331 / 5000 is 0.066, below the floor.
  EXPECT_EQ(chart.scale, 0.1);
  EXPECT_EQ(chart.labelStep, 161);
  // 5000 and 3400 draws would be 500 and 340 pixels high: both stop 331
  // above the baseline, at y = 24; 3000 draws stand 300 high.
  EXPECT_EQ(barOf(chart, 1).top, 24);
  EXPECT_EQ(barOf(chart, 6).top, 24);
  EXPECT_EQ(barOf(chart, 5).top, 55);
  // Four draws are less than a pixel: a stub, but still with its guide.
  EXPECT_EQ(barOf(chart, 2).top, 356);
  EXPECT_TRUE(barOf(chart, 2).hasGuide);
  EXPECT_EQ(barOf(chart, 3).top, 356);
  EXPECT_FALSE(barOf(chart, 3).hasGuide);
  // A mark for each count while its height stays below 335 pixels.
  ASSERT_FALSE(chart.marks.empty());
  // The last mark is count 3349: 334.9 is cut to 334, and 3350 would reach 335.
  EXPECT_EQ(chart.marks.back().y, 355 - 334);
  EXPECT_FALSE(chart.marks[0].labelled);
  for (const FrequencyChartMark& mark : chart.marks) {
    EXPECT_EQ(mark.labelled, mark.count % 161 == 0) << mark.count;
  }
}

}  // namespace
}  // namespace mirrabel
