/*
 * Checks the running totals of how often each number was drawn from draw 1 up to a chosen draw,
 * and the range taken from them. The totals cover numbers up to 53, while the largest and smallest
 * look at the numbers in play, which leave out 52 and 53.
 */
#include <gtest/gtest.h>

#include "analysis/CumulativeCounts.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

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
  const CumulativeFigures figures = cumulativeFigures(history, 3);
  EXPECT_EQ(figures.counts[52], 2);
  EXPECT_EQ(figures.max, 3);
  EXPECT_EQ(figures.min, 0);

  int total = 0;
  for (int count : cumulativeCounts(history, 400)) total += count;
  // Six numbers a draw over 400 draws make 2400.
  EXPECT_EQ(total, 2400);
  // A draw index past the newest one counts the whole history.
  EXPECT_EQ(cumulativeCounts(history, 500), cumulativeCounts(history, 400));
}

TEST(CumulativeCountsTest, RangeOfTheNumbersInPlay) {
  ArchiveCounts counts{};
  EXPECT_EQ(cumulativeFigures(counts).max, 1);  // at least 1, even with nothing counted
  EXPECT_EQ(cumulativeFigures(counts).min, 0);
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) counts[static_cast<std::size_t>(n)] = 2;
  counts[52] = 9;
  counts[53] = 0;
  // The 9 of 52 and the 0 of 53 lie on either side of 2, so letting either in would break the
  // equal range.
  const CumulativeFigures equal = cumulativeFigures(counts);
  EXPECT_EQ(equal.max, 2);
  EXPECT_EQ(equal.min, 2);
  counts[28] = 146;
  counts[51] = 1;
  const CumulativeFigures spread = cumulativeFigures(counts);
  EXPECT_EQ(spread.max, 146);
  EXPECT_EQ(spread.min, 1);
}

}  // namespace
}  // namespace mirrabel
