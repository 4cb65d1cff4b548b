/*
 * Works out what chance alone would give for the counts, trend walks and skips that the charts
 * show, so that real values can be set against it. The chart bands split the draws into binomial
 * parts of constant chance, build one CountLaw for numbers 1..49 and one for 50 and 51, and let
 * fillBands derive the bands and tally the counts outside them. The trend band and the skip
 * functions work directly from the chance of a number in each draw.
 */
#include "analysis/ChanceBands.h"

#include <algorithm>
#include <cmath>

#include "analysis/ChanceLevel.h"
#include "analysis/CompletedSkips.h"
#include "analysis/CountLaw.h"
#include "analysis/GameEras.h"

namespace mirrabel {

namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// Numbers 1..49 were in play in every era, 50 and 51 from draw 338 on: one
// law serves each group.
int groupOf(int number) {
  return number <= 49 ? 0 : 1;
}

// The draws of first..last in each era, as tries at the chance of `number`.
std::vector<BinomialPart> eraParts(DrawIndex first, DrawIndex last, int number) {
  // Cuts first..last at the era borders, since a binomial part needs one constant chance. A first
  // draw of 300 with a last draw past 337 gives a first part of 338 - 300 = 38 tries. Eras outside
  // the range add no part.
  const DrawIndex starts[] = {1, 338, kFirstDrawOf51};
  const DrawIndex ends[] = {337, kFirstDrawOf51 - 1, last};
  std::vector<BinomialPart> parts;
  for (int e = 0; e < 3; ++e) {
    const int from = std::max(first, starts[e]);
    const int to = std::min(last, ends[e]);
    if (from <= to) parts.push_back({to - from + 1, chanceOfNumber(from, number)});
  }
  return parts;
}

// Adds to the tallies in bands, so it must be given a fresh ChartBands. A skipped number keeps its
// zero entries, and skipped 0 charts all 51.
void fillBands(const std::array<CountLaw*, 2>& laws, const NumberCounts& counts, int skipped,
               ChartBands& bands) {
  const int charted = skipped == 0 ? 51 : 50;
  for (int n = 1; n <= 51; ++n) {
    if (n == skipped) continue;
    const CountLaw& law = *laws[at(groupOf(n))];
    bands.expected[at(n)] = law.mean();
    bands.one[at(n)] = law.band(kChanceLevel);
    // With 50 charted numbers each band gets 0.05 / 50 = 0.001, so it is wider than the band of
    // one number.
    bands.all[at(n)] = law.band(kChanceLevel / charted);
    // Expected values add up even when the counts depend on each other, as they do here where
    // numbers share draws.
    bands.chanceOutsideOne += law.outside(bands.one[at(n)]);
    bands.chanceOutsideAll += law.outside(bands.all[at(n)]);
    const int count = counts[at(n)];
    // Both ends belong to the band: a count equal to low or high is inside.
    auto outside = [count](const CountBand& b) { return count < b.low || count > b.high; };
    bands.outsideOne += outside(bands.one[at(n)]) ? 1 : 0;
    bands.outsideAll += outside(bands.all[at(n)]) ? 1 : 0;
  }
}

}  // namespace

ChartBands frequencyBands(DrawIndex first, DrawIndex last, const NumberCounts& counts) {
  // Numbers 1 and 50 stand for their groups, as all members of a group have the same chance in
  // each draw.
  const std::vector<BinomialPart> low = eraParts(first, last, 1);
  const std::vector<BinomialPart> high = eraParts(first, last, 50);
  CountLaw lowLaw(low);
  CountLaw highLaw(high);
  ChartBands bands;
  fillBands({&lowLaw, &highLaw}, counts, 0, bands);
  return bands;
}

ChartBands companionBands(const HistoryView& history, AnalysisPeriod period, int tested,
                          const NumberCounts& counts) {
  // The tested number's drawings by the numbers then in play.
  std::array<std::vector<BinomialPart>, 2> parts;
  for (int row = periodFirstRow[at(period)]; row <= kTableRows; ++row) {
    if (!history.table().rowContains(row, tested)) continue;
    const int inPlay = numbersInPlay(history.drawIndexOfRow(row));
    // Given that the tested number was drawn, five places remain for the other numbers: 5/50 = 0.1
    // with 51 in play, 5/48 with 49.
    const double chance = 5.0 / (inPlay - 1);
    for (int group = 0; group < 2; ++group) {
      const bool inGame = group == 0 || inPlay >= 51;
      std::vector<BinomialPart>& p = parts[at(group)];
      const double c = inGame ? chance : 0.0;
      // Joins neighbouring rows of equal chance into one part. The exact comparison works because
      // equal numbers in play give the same quotient bit for bit. Rows where 50 and 51 were not in
      // play still count as tries, at chance 0.
      if (p.empty() || p.back().chance != c) p.push_back({0, c});
      ++p.back().trials;
    }
  }
  CountLaw lowLaw(parts[0]);
  CountLaw highLaw(parts[1]);
  ChartBands bands;
  fillBands({&lowLaw, &highLaw}, counts, tested, bands);
  return bands;
}

TrendBand trendBand(DrawIndex start, int number, const std::vector<double>& values) {
  constexpr double kHit = -9.0;
  constexpr double kMiss = 1.2;
  constexpr double kWidth = 1.96;
  TrendBand band;
  double mean = 220.0;
  double variance = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double p = chanceOfNumber(start + static_cast<int>(i), number);
    // With a chance of 6/51 the two steps cancel, 6 x 9 against 45 x 1.2, so the expected value
    // stays at 220.
    mean += p * kHit + (1.0 - p) * kMiss;
    // The variances of independent draws add up. At 6/51 each draw adds about 10.8, so after 100
    // draws the band reaches about 64 pixels either way.
    variance += p * (1.0 - p) * (kMiss - kHit) * (kMiss - kHit);
    const double reach = kWidth * std::sqrt(variance);
    band.expected.push_back(mean);
    band.low.push_back(mean - reach);
    band.high.push_back(mean + reach);
    band.outside += values[i] < mean - reach || values[i] > mean + reach ? 1 : 0;
  }
  return band;
}

std::array<double, kSkipCounters> expectedSkipCounts(int skips) {
  constexpr double p = 6.0 / 51.0;
  std::array<double, kSkipCounters> expected{};
  double atLeast = 1.0;  // (45/51)^s
  for (int s = 0; s < kSkipCounters - 1; ++s) {
    expected[at(s)] = skips * atLeast * p;
    atLeast *= 1.0 - p;
  }
  // The last counter takes the whole remaining tail, so the expected counts add up to skips. For
  // 100 skips the first two are about 11.76 and 10.38.
  expected[kSkipCounters - 1] = skips * atLeast;
  return expected;
}

GapTest periodGapTest(const HistoryView& history, int number, AnalysisPeriod period) {
  const DrawIndex last = history.lastDrawIndex();
  // The test uses the single chance 6/51, so the range never starts before the 1..51 game. The
  // length table is read only for periods other than all draws.
  const DrawIndex first = period == kAllDrawsPeriod
                              ? kFirstDrawOf51
                              : std::max(kFirstDrawOf51, last - periodLength[at(period)] + 1);
  // Without a draw of the 1..51 game there are no skips to test, and the result is a default
  // GapTest.
  if (last < kFirstDrawOf51) return {};
  return gapTest(completedSkipCounts(history, number, first, last), 6.0 / 51.0);
}

}  // namespace mirrabel
