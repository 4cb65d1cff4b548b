#include <gtest/gtest.h>

#include <map>

#include "analysis/SkipHistogram.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

constexpr Draw kWithFour{4, 11, 12, 13, 14, 15};
constexpr Draw kWithoutFour{1, 2, 3, 5, 6, 8};

// `count` draws holding 4 exactly at `hits`.
DrawHistory historyWithFourAt(int count, std::initializer_list<DrawIndex> hits) {
  std::vector<Draw> draws(static_cast<std::size_t>(count), kWithoutFour);
  for (DrawIndex d : hits) draws[static_cast<std::size_t>(d - 1)] = kWithFour;
  return fixtures::historyOf(draws);
}

// The counters that are not 0, by skip.
std::map<int, int> nonZero(const SkipHistogram& histogram) {
  std::map<int, int> counts;
  for (int s = 0; s < kSkipCounters; ++s) {
    if (histogram[static_cast<std::size_t>(s)] != 0)
      counts[s] = histogram[static_cast<std::size_t>(s)];
  }
  return counts;
}

TEST(SkipHistogramTest, SkipsEndingInThePeriodKeepTheirFullLength) {
  // Skips 0 (the first draw), 48, 120, 127 and 0 (the two newest draws).
  const DrawHistory history = historyWithFourAt(300, {1, 50, 171, 299, 300});
  struct Case {
    AnalysisPeriod period;
    std::map<int, int> counts;
  };
  const Case cases[] = {
      {6, {{0, 2}, {48, 1}, {99, 2}}},
      {1, {{0, 1}, {99, 2}}},
      {2, {{0, 1}, {99, 1}}},
      {5, {{0, 1}, {99, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nonZero(skipHistogram(history, 4, c.period)), c.counts) << "period " << c.period;
  }
}

TEST(SkipHistogramTest, OpenSkipIsCountedWhateverThePeriod) {
  // The last drawing, draw 270, is followed by 30 draws without 4.
  const DrawHistory history = historyWithFourAt(300, {100, 270});
  EXPECT_EQ(nonZero(skipHistogram(history, 4, 5)), (std::map<int, int>{{30, 1}}));
  EXPECT_EQ(nonZero(skipHistogram(history, 4, 1)), (std::map<int, int>{{30, 1}, {99, 2}}));
  EXPECT_EQ(nonZero(skipHistogram(history, 4, 6)), (std::map<int, int>{{30, 1}, {99, 2}}));

  // Never drawn: one open skip of every draw.
  for (AnalysisPeriod period = 1; period <= 6; ++period) {
    EXPECT_EQ(nonZero(skipHistogram(history, 50, period)), (std::map<int, int>{{99, 1}}));
  }
}

TEST(SkipHistogramTest, SkipsOfOneToNinetyEightHaveTheirOwnCounters) {
  const DrawHistory history = historyWithFourAt(400, {2, 4, 103, 202, 301, 398});
  EXPECT_EQ(nonZero(skipHistogram(history, 4, 6)),
            (std::map<int, int>{{1, 2}, {2, 1}, {96, 1}, {98, 3}}));
}

// The one scan over every number counts what the scan of each number alone
// does: on the shipped draws (numbers up to 53 in some eras), on a history
// where 50 and 51 are never drawn, and on one of 1,000 varied draws.
TEST(SkipHistogramTest, EveryNumberAtOnceCountsAsEachNumberAlone) {
  const DrawHistory histories[] = {shippedDrawHistory(), historyWithFourAt(300, {1, 50, 299}),
                                   fixtures::historyOfCount(1000)};
  for (const DrawHistory& history : histories) {
    const HistoryView view(history);
    const std::vector<SkipHistograms> everyNumber = skipHistogramsOfEveryNumber(view);
    ASSERT_EQ(everyNumber.size(), static_cast<std::size_t>(kHighestNumber + 1));
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
      EXPECT_EQ(everyNumber[static_cast<std::size_t>(n)], skipHistograms(view, n))
          << "number " << n << " of " << view.lastDrawIndex() << " draws";
    }
  }
}

}  // namespace
}  // namespace mirrabel
