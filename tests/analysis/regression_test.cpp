/*
 * Checks the straight line fitted through a number's hits in each period, and the texts made from
 * it. hitIndicator turns the table into one flag for each row, regressionOf fits the flags of one
 * period, periodRegressions does so for all five, and regressionTexts formats a result. The tables
 * differ only in where 7 falls in the last 12 rows, so slope, intercept and correlation can be
 * worked out by hand.
 */
#include "analysis/Regression.h"

#include <gtest/gtest.h>

#include "history/fixture_history.h"

namespace mirrabel {
namespace {

constexpr Draw kFiller{1, 2, 3, 4, 5, 20};
// Differs from the next draw only in its first number, so 20 is in every row of every table built
// here, and 50 in none.
constexpr Draw kWithSeven{7, 20, 21, 22, 23, 24};
constexpr Draw kWithoutSeven{8, 20, 21, 22, 23, 24};

// The last 12 rows (period 5) hold 7 exactly where `hits` says, oldest first.
TwoYearTable tableWithSevenAt(const std::array<bool, 12>& hits) {
  std::vector<Draw> newest;
  for (bool hit : hits) newest.push_back(hit ? kWithSeven : kWithoutSeven);
  return TwoYearTable::build(fixtures::historyEndingWith(newest, kFiller));
}

TEST(RegressionTest, HitIndicatorFlagsTheRowsHoldingTheNumber) {
  const HitIndicator hits = hitIndicator(tableWithSevenAt({false, true, false, false, false, false,
                                                           false, false, false, false, true, true}),
                                         7);
  // Flags are indexed by row number, so slot 0 belongs to no row and stays 0. The first entry of
  // the list is row 197, which puts its second, eleventh and twelfth at rows 198, 207 and 208.
  EXPECT_EQ(hits[0], 0);
  EXPECT_EQ(hits[196], 0);
  EXPECT_EQ(hits[197], 0);
  EXPECT_EQ(hits[198], 1);
  EXPECT_EQ(hits[199], 0);
  EXPECT_EQ(hits[207], 1);
  EXPECT_EQ(hits[208], 1);
  int total = 0;
  for (std::uint8_t flag : hits) total += flag;
  EXPECT_EQ(total, 3);
}

TEST(RegressionTest, DrawnInTheTwoNewestOfTwelve) {
  const TwoYearTable table = tableWithSevenAt(
      {false, false, false, false, false, false, false, false, false, false, true, true});
  const RegressionResult result = regressionOf(hitIndicator(table, 7), 5);
  EXPECT_EQ(result.draws, 12);
  EXPECT_DOUBLE_EQ(result.frequency, 1.0 / 6);
  EXPECT_NEAR(result.slope, 0.0699301, 5e-8);
  // Draws count as x = 1 to 12 with mean 6.5 and squared deviations adding up to 143. Hits at 11
  // and 12 give 4.5 + 5.5 = 10, so the slope is 10 / 143.
  EXPECT_DOUBLE_EQ(result.slope, 10.0 / 143);
  // The line's value at x = 0, one step before the oldest draw: 1/6 - 6.5 * 10/143. The end is its
  // value at x = 12.
  EXPECT_NEAR(result.intercept, -0.2878788, 5e-8);
  EXPECT_EQ(result.lineStart, result.intercept);
  EXPECT_NEAR(result.lineEnd, 0.5512821, 5e-8);
  ASSERT_TRUE(result.correlationDefined);
  EXPECT_NEAR(result.correlation, 0.6477503, 5e-8);

  const RegressionTexts texts = regressionTexts(result);
  // The factor is the slope times 1000, and the percentage is the squared correlation: 0.64775
  // squared is 0.41958.
  EXPECT_EQ(texts.regressionFactor, "  69.93");
  EXPECT_EQ(texts.correlation, "  0.6478");
  EXPECT_EQ(texts.correlationPercent, "{41.958%}");
  EXPECT_EQ(texts.frequency, "16.67%");
}

// The mirror image of the case before: slope and correlation change sign, while the percentage,
// being a square, stays the same.
TEST(RegressionTest, DrawnInTheTwoOldestOfTwelve) {
  const TwoYearTable table = tableWithSevenAt(
      {true, true, false, false, false, false, false, false, false, false, false, false});
  const RegressionResult result = regressionOf(hitIndicator(table, 7), 5);
  EXPECT_NEAR(result.intercept, 0.6212121, 5e-8);
  EXPECT_NEAR(result.lineEnd, -0.2179487, 5e-8);
  ASSERT_TRUE(result.correlationDefined);
  EXPECT_NEAR(result.correlation, -0.6477503, 5e-8);

  const RegressionTexts texts = regressionTexts(result);
  EXPECT_EQ(texts.regressionFactor, " -69.93");
  EXPECT_EQ(texts.correlation, " -0.6478");
  EXPECT_EQ(texts.correlationPercent, "{41.958%}");
  EXPECT_EQ(texts.frequency, "16.67%");
}

TEST(RegressionTest, NeverDrawnAndAlwaysDrawnHaveNoCorrelation) {
  // The empty braces make all twelve flags false; 7 plays no part in this test.
  const TwoYearTable table = tableWithSevenAt({});
  const PeriodRegressions never = periodRegressions(table, 50);
  const PeriodRegressions always = periodRegressions(table, 20);
  for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
    const RegressionResult& none = never[static_cast<std::size_t>(k)];
    EXPECT_EQ(none.draws, periodLength[static_cast<std::size_t>(k)]);
    EXPECT_EQ(none.frequency, 0.0) << "period " << k;
    EXPECT_EQ(none.slope, 0.0) << "period " << k;
    EXPECT_EQ(none.intercept, 0.0) << "period " << k;
    EXPECT_EQ(none.lineEnd, 0.0) << "period " << k;
    // Flags that are all equal have no spread, and the correlation would divide by zero. The flag
    // must be checked before the value is used, and the texts show dashes instead.
    EXPECT_FALSE(none.correlationDefined) << "period " << k;
    const RegressionTexts noneTexts = regressionTexts(none);
    EXPECT_EQ(noneTexts.correlation, "  --.---");
    EXPECT_EQ(noneTexts.correlationPercent, "{--.---%}");
    EXPECT_EQ(noneTexts.regressionFactor, "   0.00");
    EXPECT_EQ(noneTexts.frequency, " 0.00%");

    // 20 is in the filler rows 1..196 and in every one of the last 12.
    const RegressionResult& all = always[static_cast<std::size_t>(k)];
    EXPECT_EQ(all.slope, 0.0) << "period " << k;
    EXPECT_EQ(all.intercept, 1.0) << "period " << k;
    EXPECT_FALSE(all.correlationDefined) << "period " << k;
    const RegressionTexts allTexts = regressionTexts(all);
    EXPECT_EQ(allTexts.correlation, "  --.---");
    EXPECT_EQ(allTexts.correlationPercent, "{--.---%}");
    EXPECT_EQ(allTexts.regressionFactor, "   0.00");
    EXPECT_EQ(allTexts.frequency, "100.00%");
  }
  // Six numbers of 51 in each draw: 6 / 51 = 11.76 %.
  EXPECT_EQ(kExpectedFrequencyText, "{11.76%}");
}

TEST(RegressionTest, PeriodsAreComputedIndependently) {
  const std::array<bool, 12> newestTwo{false, false, false, false, false, false,
                                       false, false, false, false, true,  true};
  const PeriodRegressions alone = periodRegressions(tableWithSevenAt(newestTwo), 7);

  // 7 also in many older rows: the longer periods change, period 5 does not.
  std::vector<Draw> draws(kRingSlots, kFiller);
  // Row r is at index r - 1. This puts 7 in 66 older rows, all before row 197 where period 5
  // begins.
  for (int r = 1; r <= 196; r += 3) draws[static_cast<std::size_t>(r - 1)] = kWithSeven;
  for (int m = 0; m < 12; ++m) {
    draws[static_cast<std::size_t>(196 + m)] =
        newestTwo[static_cast<std::size_t>(m)] ? kWithSeven : kWithoutSeven;
  }
  const PeriodRegressions mixed =
      periodRegressions(TwoYearTable::build(fixtures::historyOf(draws)), 7);

  EXPECT_NE(mixed[1].frequency, alone[1].frequency);
  // Exact equality is meant: the same twelve flags must go through the same arithmetic, whatever
  // the older rows hold.
  EXPECT_EQ(mixed[5].slope, alone[5].slope);
  EXPECT_EQ(mixed[5].intercept, alone[5].intercept);
  EXPECT_EQ(mixed[5].correlation, alone[5].correlation);
  EXPECT_EQ(mixed[5].frequency, alone[5].frequency);
}

}  // namespace
}  // namespace mirrabel
