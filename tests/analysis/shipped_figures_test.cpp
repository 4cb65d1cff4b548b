/*
 * Runs the analyses on the draws shipped with the program and compares the results with fixed
 * figures, so a change in the data or in a formula shows up here. The fixture builds a fresh store
 * for each test and hands out two views of it: a table whose newest draw is row 208, and the full
 * history, where the same draw is number 1014. Chart scales are computed from counts that an
 * earlier call has filled in.
 */
#include <gtest/gtest.h>

#include "analysis/BarChartScale.h"
#include "analysis/CumulativeCounts.h"
#include "analysis/EntryDraft.h"
#include "analysis/OverdueRating.h"
#include "analysis/Regression.h"
#include "analysis/SkipHistogram.h"
#include "analysis/TrendSeries.h"
#include "history/DrawStore.h"

namespace mirrabel {
namespace {

// The figures that the screens show on the draws shipped with the program.
class ShippedFiguresTest : public ::testing::Test {
 protected:
  // Must stay above the two references: members are initialised in order of declaration, and both
  // refer into this store.
  const DrawStore store{shippedDrawHistory()};
  const TwoYearTable& table = store.table();
  const DrawHistory& history = store.history();
};

TEST_F(ShippedFiguresTest, FrequencyAnalyzerOfTwoYearsAndSixWeeks) {
  NumberCounts counts;
  periodCounts(table, 1, counts);
  const BarChartScale twoYears = frequencyChartScale(counts);
  EXPECT_EQ(twoYears.largest, 38);
  EXPECT_EQ(twoYears.smallest, 17);
  EXPECT_EQ(twoYears.scale, 15);
  EXPECT_EQ(twoYears.labelStep, 2);
  EXPECT_EQ(counts[15], 38);
  EXPECT_EQ(counts[49], 17);

  // The array is filled a second time, so the call has to replace the old counts: on top of the
  // two-year counts, which start at 17, a smallest count of 0 would be impossible.
  periodCounts(table, 5, counts);
  const BarChartScale sixWeeks = frequencyChartScale(counts);
  EXPECT_EQ(sixWeeks.largest, 5);
  EXPECT_EQ(sixWeeks.smallest, 0);
  EXPECT_EQ(sixWeeks.scale, 66);
  EXPECT_EQ(sixWeeks.labelStep, 1);
}

TEST_F(ShippedFiguresTest, ConjunctionOfNumberOne) {
  NumberCounts counts;
  EXPECT_EQ(conjunctionCounts(table, 1, 1, counts), 20);
  const BarChartScale chart = conjunctionChartScale(counts, 1);
  EXPECT_EQ(chart.largest, 4);
  EXPECT_EQ(chart.smallest, 0);
  EXPECT_EQ(chart.scale, 79);
  EXPECT_EQ(chart.labelStep, 1);
}

TEST_F(ShippedFiguresTest, OverdueRating) {
  const OverdueRating rating = overdueRating(table);
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    EXPECT_LT(rating.unshiftedScore[n], 0.0) << n;
    EXPECT_EQ(rating.barHeight[n] % 4, 0) << n;
  }
  EXPECT_NEAR(rating.unshiftedLowest, -3.5647, 5e-5);
  EXPECT_EQ(rating.unshiftedLowest, rating.unshiftedScore[14]);
  EXPECT_NEAR(rating.unshiftedHighest, -0.6530, 5e-5);
  EXPECT_EQ(rating.unshiftedHighest, rating.unshiftedScore[21]);
  // The highest score is measured from the lowest: -0.6530 + 3.5647 is about 2.912. Number 14, at
  // the lowest, therefore gets a bar of 0.
  EXPECT_NEAR(rating.highest, 2.9116, 5e-5);
  EXPECT_EQ(rating.scale, 113);
  EXPECT_EQ(rating.barHeight[14], 0);
  // 2.9116 times 113 is about 329.0, and 328 is the multiple of 4 just below.
  EXPECT_EQ(rating.barHeight[21], 328);
  EXPECT_EQ(rating.barHeight[28], 20);
  EXPECT_EQ(rating.barHeight[16], 44);
  EXPECT_LT(rating.rating[21], 10.0);
}

TEST_F(ShippedFiguresTest, FrequencyChartOfTheFirstAndTheNewestDraw) {
  const CumulativeFigures first = cumulativeFigures(history, 1);
  EXPECT_EQ(first.max, 1);
  EXPECT_EQ(first.min, 0);
  for (int n : {4, 9, 33, 36, 39, 47}) EXPECT_EQ(first.counts[static_cast<std::size_t>(n)], 1) << n;

  const CumulativeFigures newest = cumulativeFigures(history, 1014);
  EXPECT_EQ(newest.counts[28], 146);
  EXPECT_EQ(newest.max, 146);
  EXPECT_EQ(newest.counts[51], 63);
  EXPECT_EQ(newest.min, 63);

  // Before the first draw holding 50 or 51 both stand on the axis.
  const CumulativeFigures early = cumulativeFigures(history, 345);
  EXPECT_EQ(early.counts[50], 0);
  EXPECT_EQ(early.counts[51], 0);
  EXPECT_EQ(early.min, 0);
}

TEST_F(ShippedFiguresTest, TrendFromTheFirstDraw) {
  const TrendSeries series = trendSeries(history, 1, 1);
  EXPECT_EQ(series.spanText, "600  Draws");
  EXPECT_EQ(series.end, 600);
  EXPECT_EQ(series.endDateText, "Saturday  January  2, 1993");
  EXPECT_EQ(series.drawCount, 600);
}

TEST_F(ShippedFiguresTest, SkipsOfFourSinceTheFirstDraw) {
  // The first draw holds 4: a skip of 0.
  const SkipHistogram histogram = skipHistogram(history, 4, 6);
  EXPECT_GE(histogram[0], 1);
  int drawings = 0;
  for (DrawIndex d = 1; d <= 1014; ++d) drawings += contains(history.draw(d), 4) ? 1 : 0;
  int total = 0;
  for (int count : histogram) total += count;
  // Each drawing of 4 closes one skip, and one more stays open if the newest draw lacks 4. Hits at
  // draws 100 and 270 of 300 would give 2 + 1 = 3.
  EXPECT_EQ(total, drawings + (contains(history.draw(1014), 4) ? 0 : 1));
}

TEST_F(ShippedFiguresTest, EntryOfTheNewestDraw) {
  const EntryDraft draft = EntryDraft::ofRow(table, 208);
  EXPECT_EQ(draft.slots(), (EntryDraft::Slots{11, 14, 15, 28, 29, 47}));
  EXPECT_FALSE(draft.entryInvalid());
}

}  // namespace
}  // namespace mirrabel
