#include <gtest/gtest.h>

#include "analysis/CumulativeCounts.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

const ChartBar& barOf(const CumulativeChart& chart, int number) {
  return chart.bars[static_cast<std::size_t>(kHighestNumber - number)];
}

TEST(CumulativeCountsTest, CountsEveryNumberUpToTheChosenDraw) {
  DrawHistory history = fixtures::historyOfCount(400);
  fixtures::setDraw(history, 1, {4, 9, 33, 36, 39, 47});
  fixtures::setDraw(history, 2, {1, 4, 10, 20, 52, 53});
  fixtures::setDraw(history, 3, {4, 11, 21, 31, 41, 52});

  const ArchiveCounts three = cumulativeCounts(history, 3);
  EXPECT_EQ(three[4], 3);
  EXPECT_EQ(three[52], 2);
  EXPECT_EQ(three[53], 1);
  EXPECT_EQ(three[5], 0);
  EXPECT_EQ(three[0], 0);

  // 52 is counted but does not become the largest count.
  const CumulativeChart chart = cumulativeChart(history, 3);
  EXPECT_EQ(chart.counts[52], 2);
  EXPECT_EQ(chart.max, 3);
  EXPECT_EQ(chart.min, 0);
  ASSERT_EQ(chart.bars.size(), 51u);

  int total = 0;
  for (int count : cumulativeCounts(history, 400)) total += count;
  EXPECT_EQ(total, 2400);
  EXPECT_EQ(cumulativeCounts(history, 500), cumulativeCounts(history, 400));
}

TEST(CumulativeCountsTest, ChartOfTheFirstDrawAlone) {
  DrawHistory history = fixtures::historyOfCount(300);
  fixtures::setDraw(history, 1, {4, 9, 33, 36, 39, 47});
  const CumulativeChart chart = cumulativeChart(history, 1);
  EXPECT_EQ(chart.max, 1);
  EXPECT_EQ(chart.min, 0);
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
    EXPECT_EQ(barOf(chart, n).guideY, 24) << n;
  }
  EXPECT_EQ(barOf(chart, 5).x, 104);
  EXPECT_EQ(barOf(chart, 5).top, 356);
  EXPECT_FALSE(barOf(chart, 5).hasGuide);
}

TEST(CumulativeCountsTest, MarksOfARangeOf83AreSummedInFloatingPoint) {
  ArchiveCounts counts{};
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) counts[static_cast<std::size_t>(n)] = 100;
  counts[28] = 146;
  counts[51] = 63;
  counts[52] = 500;
  const CumulativeChart chart = cumulativeChart(counts);
  EXPECT_EQ(chart.max, 146);
  EXPECT_EQ(chart.min, 63);
  EXPECT_EQ(chart.scale, 331.0 / 83);
  EXPECT_EQ(chart.labelStep, 5);
  ASSERT_EQ(chart.marks.size(), 84u);
  std::vector<std::pair<int, std::string>> labels;
  for (const AxisMark& mark : chart.marks) {
    if (mark.labelled) labels.emplace_back(mark.y - 8, mark.text);
  }
  const std::vector<std::pair<int, std::string>> expected{
      {340, "  65"}, {320, "  70"}, {300, "  75"}, {280, "  80"}, {260, "  85"}, {240, "  90"},
      {220, "  95"}, {200, " 100"}, {180, " 105"}, {160, " 110"}, {140, " 115"}, {120, " 120"},
      {100, " 125"}, {80, " 130"},  {60, " 135"},  {40, " 140"},  {20, " 145"}};
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(chart.marks.back().count, 147);
  EXPECT_EQ(chart.minText, "  63");
  EXPECT_EQ(barOf(chart, 28).top, 24);
  EXPECT_EQ(barOf(chart, 1).top, 355 - 147);
  EXPECT_EQ(barOf(chart, 51).top, 356);
}

TEST(CumulativeCountsTest, EqualCountsTakeARangeOfOne) {
  // Seventeen draws that hold every number 1..51 exactly twice.
  std::vector<Draw> draws;
  for (int k = 0; k < 17; ++k) {
    Draw draw;
    for (int j = 0; j < 6; ++j)
      draw[static_cast<std::size_t>(j)] = static_cast<Number>((6 * k + j) % 51 + 1);
    std::sort(draw.begin(), draw.end());
    draws.push_back(draw);
  }
  for (DrawIndex n = 18; n <= 208; ++n) draws.push_back(fixtures::varyingDraw(n));
  const CumulativeChart chart = cumulativeChart(fixtures::historyOf(draws), 17);
  EXPECT_EQ(chart.max, 2);
  EXPECT_EQ(chart.min, 2);
  EXPECT_EQ(chart.scale, 331.0);
  ASSERT_EQ(chart.marks.size(), 1u);
  EXPECT_EQ(chart.marks[0].count, 3);
  EXPECT_EQ(chart.minText, "   2");
  for (const ChartBar& bar : chart.bars) {
    EXPECT_EQ(bar.top, 356);
    EXPECT_FALSE(bar.hasGuide);
  }
}

TEST(CumulativeCountsTest, ScaleStopsAtItsFloor) {
  ArchiveCounts counts{};
  counts[1] = 5000;
  const CumulativeChart chart = cumulativeChart(counts);
  EXPECT_EQ(chart.scale, 0.1);
  EXPECT_EQ(chart.labelStep, 161);
  EXPECT_EQ(barOf(chart, 1).top, -145);
  EXPECT_EQ(barOf(chart, 2).top, 356);
  // A mark for each count while its height stays below 335 pixels.
  ASSERT_FALSE(chart.marks.empty());
  EXPECT_GE(chart.marks.back().y, 21);
  EXPECT_EQ(chart.marks[0].labelled, false);
  for (const AxisMark& mark : chart.marks) {
    EXPECT_EQ(mark.labelled, mark.count % 161 == 0) << mark.count;
  }
}

}  // namespace
}  // namespace mirrabel
