#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "analysis/TrendFinalValues.h"
#include "analysis/TrendSeries.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

constexpr Draw kWithOne{1, 2, 3, 4, 5, 6};
constexpr Draw kWithoutOne{7, 8, 9, 10, 11, 12};

TEST(TrendSeriesTest, SpanOfUpTo600DrawsFromTheStart) {
  const DrawHistory history = fixtures::historyOfCount(1014);
  struct Case {
    DrawIndex start;
    int remaining;
    DrawIndex end;
    const char* spanText;
    const char* endDateText;
  };
  const Case cases[] = {
      {1, 1014, 600, "600  Draws", "Saturday  January  2, 1993"},
      {414, 601, 1013, "600  Draws", "Wednesday  December 18, 1996"},
      {415, 600, 1014, "600  Draws", "Saturday  December 21, 1996"},
      {1000, 15, 1014, "15  Draws", "Saturday  December 21, 1996"},
      {1014, 1, 1014, "1 Draw", "Saturday  December 21, 1996"},
  };
  for (const Case& c : cases) {
    const TrendSeries series = trendSeries(history, c.start, 7);
    EXPECT_EQ(series.remaining, c.remaining) << c.start;
    EXPECT_EQ(series.end, c.end) << c.start;
    EXPECT_EQ(series.drawCount, c.end - c.start + 1) << c.start;
    EXPECT_EQ(series.spanText, c.spanText) << c.start;
    EXPECT_EQ(series.endDateText, c.endDateText) << c.start;
    EXPECT_EQ(series.values.size(), static_cast<std::size_t>(series.drawCount)) << c.start;
  }
}

TEST(TrendSeriesTest, BalanceIsSummedInFloatingPointAndTruncated) {
  // Five misses, one hit, a miss, then 25 hits in a row.
  std::vector<Draw> draws(static_cast<std::size_t>(kRingSlots), kWithOne);
  for (int d = 1; d <= 5; ++d) draws[static_cast<std::size_t>(d - 1)] = kWithoutOne;
  draws[6] = kWithoutOne;
  const DrawHistory history = fixtures::historyOf(draws);
  const TrendSeries series = trendSeries(history, 1, 1);

  // The fifth sum is 225.99999999999994, not 226.
  EXPECT_EQ(series.values[4], 220.0 + 1.2 + 1.2 + 1.2 + 1.2 + 1.2);
  EXPECT_LT(series.values[4], 226.0);
  EXPECT_EQ(series.values[5], series.values[4] - 9.0);
  // 218.2 less 25 hits is about -6.8.
  EXPECT_NEAR(series.values[31], -6.8, 1e-9);

  double value = 220.0;
  for (DrawIndex d = 1; d <= 208; ++d)
    value = contains(history.draw(d), 1) ? value - 9.0 : value + 1.2;
  EXPECT_EQ(series.finalValue, value);
}

TEST(TrendSeriesTest, NewestDrawAloneIsOneStep) {
  std::vector<Draw> draws(static_cast<std::size_t>(kRingSlots), kWithoutOne);
  draws.back() = kWithOne;
  const DrawHistory history = fixtures::historyOf(draws);
  const TrendSeries hit = trendSeries(history, 208, 1);
  ASSERT_EQ(hit.values.size(), 1u);
  EXPECT_EQ(hit.values[0], 211.0);
  const TrendSeries miss = trendSeries(history, 208, 7);
  EXPECT_EQ(miss.values[0], 221.2);
  EXPECT_EQ(miss.spanText, "1 Draw");
}

// The side-by-side run of every start ends bit for bit where the series of
// each start and number does, by itself, one step after another: across the
// blocks and chunks of starts it runs together (1100 starts), on varied draws
// and on draws where 1 is in every one (its trend falls far below zero).
TEST(TrendSeriesTest, FinalValuesOfEveryStartMatchTheSeriesBitForBit) {
  std::vector<Draw> alwaysOne;
  for (DrawIndex d = 1; d <= 700; ++d) {
    alwaysOne.push_back(d % 3 == 0 ? Draw{1, 2, 3, 4, 5, 6} : Draw{1, 10, 20, 30, 40, 51});
  }
  for (const DrawHistory& history :
       {fixtures::historyOfCount(1100), fixtures::historyOf(alwaysOne)}) {
    DrawIndex expectedStart = 1;
    forEveryTrendStart(history, [&](DrawIndex start, const TrendFinalValues& finals) {
      ASSERT_EQ(start, expectedStart);
      ++expectedStart;
      for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const double series = trendSeries(history, start, n).finalValue;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(finals[n]), std::bit_cast<std::uint64_t>(series))
            << "start " << start << " number " << n;
      }
    });
    EXPECT_EQ(expectedStart, history.lastDrawIndex() + 1);
  }
}

TEST(TrendSeriesTest, SixHitsIn51DrawsEndNearTheStart) {
  // The newest 51 draws, 158..208, hold 1 six times.
  std::vector<Draw> draws(static_cast<std::size_t>(kRingSlots), kWithoutOne);
  for (int d : {160, 168, 177, 185, 197, 208}) draws[static_cast<std::size_t>(d - 1)] = kWithOne;
  const TrendSeries series = trendSeries(fixtures::historyOf(draws), 158, 1);
  ASSERT_EQ(series.drawCount, 51);
  // The steps sum to a hair below 220, so the last point is truncated to 219.
  EXPECT_NEAR(series.finalValue, 220.0, 1e-9);
  EXPECT_LT(series.values.back(), 220.0);
}

}  // namespace
}  // namespace mirrabel
