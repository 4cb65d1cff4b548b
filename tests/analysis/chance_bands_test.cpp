#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "analysis/ChanceBands.h"
#include "analysis/ChanceEnvelopes.h"
#include "analysis/CountLaw.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

NumberCounts countsOf(int value) {
  NumberCounts counts{};
  for (int n = 1; n <= 51; ++n) counts[n] = static_cast<std::int16_t>(value);
  return counts;
}

// The bands were found with python3: the exact pmfs of each era's binomial,
// convolved in floating point, and the smallest count whose summed
// probability reaches the quantile (from the top for the upper ones).
TEST(ChanceBandsTest, FrequencyBandsOfOneEraAndOfAllThree) {
  struct Case {
    DrawIndex first;
    DrawIndex last;
    int number;
    double expected;
    CountBand one;
    CountBand all;
  };
  const Case cases[] = {
      {807, 1014, 1, 208 * 6.0 / 51, {16, 34}, {11, 41}},
      {1003, 1014, 30, 12 * 6.0 / 51, {0, 4}, {0, 6}},
      // Draws 1..337 of 1..49, 338..484 of 1..53, then 530 of 1..51.
      {1, 1014, 7, 120.25975673287951, {100, 141}, {88, 155}},
      {1, 1014, 50, 78.994450610432, {63, 96}, {53, 108}},
  };
  for (const Case& c : cases) {
    const ChartBands bands = frequencyBands(c.first, c.last, countsOf(0));
    const auto n = static_cast<std::size_t>(c.number);
    EXPECT_NEAR(bands.expected[n], c.expected, 1e-9) << c.first << " " << c.number;
    EXPECT_EQ(bands.one[n].low, c.one.low) << c.first << " " << c.number;
    EXPECT_EQ(bands.one[n].high, c.one.high) << c.first << " " << c.number;
    EXPECT_EQ(bands.all[n].low, c.all.low) << c.first << " " << c.number;
    EXPECT_EQ(bands.all[n].high, c.all.high) << c.first << " " << c.number;
  }
}

TEST(ChanceBandsTest, CountsOutsideTheBandsAndWhatChancePutsThere) {
  NumberCounts counts = countsOf(24);
  counts[3] = 15;  // below 16..34
  counts[9] = 42;  // above 11..41 as well
  const ChartBands bands = frequencyBands(807, 1014, counts);
  EXPECT_EQ(bands.outsideOne, 2);
  EXPECT_EQ(bands.outsideAll, 1);
  // Each number lies outside its 95 % band a little less than one time in
  // twenty, the counts being whole; all 51 outside theirs together about
  // one history in twenty.
  EXPECT_GT(bands.chanceOutsideOne, 0.04 * 51);
  EXPECT_LE(bands.chanceOutsideOne, 0.05 * 51);
  EXPECT_GT(bands.chanceOutsideAll, 0.02);
  EXPECT_LE(bands.chanceOutsideAll, 0.05);
}

TEST(ChanceBandsTest, CompanionsOfTwentyDrawingsAreBinomialAtOneInTen) {
  // The tested number 4 in 20 of the 208 draws: each companion's count is
  // binomial(20, 5/50), 95 % in 0..5 and, over 50 companions, 0..7 (python3,
  // exact pmf).
  std::vector<Draw> draws;
  for (int i = 0; i < 1014; ++i) {
    Draw d = fixtures::varyingDraw(i + 1);
    if (std::find(d.begin(), d.end(), 4) != d.end()) d = {1, 2, 3, 5, 6, 7};
    draws.push_back(d);
  }
  for (int i = 0; i < 20; ++i)
    draws[static_cast<std::size_t>(806 + 10 * i)] = {4, 10, 20, 30, 40, 50};
  const DrawHistory history = fixtures::historyOf(draws);
  NumberCounts counts{};
  const ChartBands bands = companionBands(HistoryView(history), 1, 4, counts);
  EXPECT_DOUBLE_EQ(bands.expected[10], 2.0);
  EXPECT_EQ(bands.one[10].low, 0);
  EXPECT_EQ(bands.one[10].high, 5);
  EXPECT_EQ(bands.all[51].high, 7);
  EXPECT_EQ(bands.expected[4], 0.0);  // the tested number is not charted
}

TEST(ChanceBandsTest, TrendBandHoldsAFairWalkThroughoutNinetyFiveTimesInAHundred) {
  // Checked against a separate reckoning: python3 carried the exact law of
  // the hit count over 600 draws at 6/51, keeping only the counts within
  // mean +- c sd after each draw, and found the narrowest c (to 1e-3) that
  // keeps 95 %: c = 3.2373, which keeps 0.950002. A band of 1.96 sd keeps
  // only 0.522 of fair walks inside throughout.
  const std::vector<double> values(600, 220.0);
  const TrendBand band = trendBand(485, 1, values);
  EXPECT_NEAR(band.reach, 3.2373, 1.5e-3);
  EXPECT_GE(band.stayInside, 0.95);
  EXPECT_NEAR(band.stayInside, 0.950002, 1e-3);
  // After 600 draws: mean 600 * 6/51 hits, the walk at 220 + 720 - 10.2 * 70.588 = 220;
  // the band reach * 10.2 * sqrt(600 (6/51)(45/51)) either side.
  const double sd = 10.2 * std::sqrt(600.0 * 6.0 / 51.0 * 45.0 / 51.0);
  EXPECT_NEAR(band.expected.back(), 220.0, 1e-9);
  EXPECT_NEAR(band.high.back() - 220.0, band.reach * sd, 1e-9);
  EXPECT_EQ(band.outside, 0);
  // 50 and 51 could not be drawn from 1..49: the walk is expected to fall
  // 1.2 a draw there, with no spread, and 300 lies outside at every draw.
  const TrendBand early = trendBand(1, 50, std::vector<double>(10, 300.0));
  EXPECT_NEAR(early.expected.back(), 232.0, 1e-9);
  EXPECT_DOUBLE_EQ(early.low.back(), early.high.back());
  EXPECT_EQ(early.outside, 10);
}

TEST(ChanceBandsTest, ExpectedSkips) {
  // 100 skips: 11.76, 10.38, ... as in the gap test; 99 or more expect
  // 100 (45/51)^99 = 0.000416 (python3).
  const auto expected = expectedSkipCounts(100);
  EXPECT_NEAR(expected[0], 11.7647, 1e-4);
  EXPECT_NEAR(expected[1], 10.3806, 1e-4);
  EXPECT_NEAR(expected[99], 0.00041551951948934677, 1e-12);
}

TEST(ChanceEnvelopesTest, SimulatedFiguresMatchAnIndependentReckoningAndAreKept) {
  ChanceEnvelopes envelopes;
  envelopes.makeSlopes(5, 807);
  // The share of fair 12-draw periods with a slope at least as steep as that
  // of hits in the two newest draws, summed exactly over all 4096 hit
  // sequences in python3: 0.020065. 10,000 simulations give it within 0.005
  // (three standard deviations).
  EXPECT_NEAR(envelopes.steeperShare(5, 807, 7, 10.0 / 143.0), 0.02006496391793191, 0.005);
  EXPECT_DOUBLE_EQ(envelopes.steeperShare(5, 807, 7, 0.0), 1.0);
  // A table from draw 132 ends its 12-draw period with draws 338 and 339,
  // the first two of 1..53. Number 50 can be drawn only there: a slope of
  // 5.5 / 143 or steeper needs it in the newer of them, 6/53 = 0.113. Number
  // 7 can be drawn in all twelve: 0.19157 (python3, every hit sequence with
  // exact fractions, 6/49 a draw before 338).
  envelopes.makeSlopes(5, 132);
  EXPECT_NEAR(envelopes.steeperShare(5, 132, 50, 5.5 / 143.0), 6.0 / 53.0, 0.01);
  EXPECT_NEAR(envelopes.steeperShare(5, 132, 7, 5.5 / 143.0), 0.19157460104773585, 0.012);
  // The 95 % point of the highest overdue score, from 20,000 fair tables
  // simulated in python3: -0.3069, its 94 % and 96 % points -0.3165 and
  // -0.2877.
  const auto start = std::chrono::steady_clock::now();
  envelopes.makeOverdue(807);
  const auto first = std::chrono::steady_clock::now() - start;
  const double highest = envelopes.overdueHighest(807);
  EXPECT_NEAR(highest, -0.3069, 0.015);
  // Kept: the same figure again at once, and for any table of the 1..51 game.
  const auto again = std::chrono::steady_clock::now();
  envelopes.makeOverdue(500);
  EXPECT_EQ(envelopes.overdueHighest(500), highest);
  EXPECT_LT(std::chrono::steady_clock::now() - again, first / 10);
  ChanceEnvelopes other;
  other.makeOverdue(807);
  EXPECT_EQ(other.overdueHighest(807), highest);
}

}  // namespace
}  // namespace mirrabel
