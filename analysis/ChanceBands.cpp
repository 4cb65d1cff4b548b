#include "analysis/ChanceBands.h"

#include <algorithm>
#include <cmath>

#include "analysis/ChanceLevel.h"
#include "analysis/CountLaw.h"
#include "history/GameEras.h"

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

// The chance that one number is among the six of a fair draw.
double chanceOfNumber(DrawIndex draw, int number) {
  const int inPlay = highestNumberDrawnIn(draw);
  return number <= inPlay ? 6.0 / inPlay : 0.0;
}

// The draws of first..last in each era, as tries at the chance of `number`.
std::vector<BinomialPart> eraParts(DrawIndex first, DrawIndex last, int number) {
  std::vector<BinomialPart> parts;
  for (const EraSpan& era : eraSpans(first, last))
    parts.push_back({era.draws(), chanceOfNumber(era.first, number)});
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
    const int inPlay = highestNumberDrawnIn(history.drawIndexOfRow(row));
    const double chance = 5.0 / (inPlay - 1);
    for (int group = 0; group < 2; ++group) {
      const bool inGame = group == 0 || inPlay >= 51;
      std::vector<BinomialPart>& p = parts[at(group)];
      const double c = inGame ? chance : 0.0;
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

namespace {

// The chance that a count of hits stays within mean +- reach * sd after each
// draw, the draws' chances `p`: the law of the count among the walks still
// inside, carried from draw to draw.
double stayInside(const std::vector<double>& p, const std::vector<double>& mean,
                  const std::vector<double>& sd, double reach) {
  std::vector<double> law{1.0};  // over counts lowest..
  int lowest = 0;
  for (std::size_t t = 0; t < p.size(); ++t) {
    std::vector<double> next(law.size() + 1, 0.0);
    for (std::size_t h = 0; h < law.size(); ++h) {
      next[h] += law[h] * (1.0 - p[t]);
      next[h + 1] += law[h] * p[t];
    }
    // The counts inside: a hair's tolerance keeps a count on the edge in.
    const double tolerance = 1e-9;
    const int low = static_cast<int>(std::ceil(mean[t] - reach * sd[t] - tolerance));
    const int high = static_cast<int>(std::floor(mean[t] + reach * sd[t] + tolerance));
    const int from = std::max(low, lowest);
    const int to = std::min(high, lowest + static_cast<int>(next.size()) - 1);
    if (from > to) return 0.0;
    law.assign(next.begin() + (from - lowest), next.begin() + (to - lowest) + 1);
    lowest = from;
  }
  double sum = 0.0;
  for (double q : law) sum += q;
  return sum;
}

}  // namespace

TrendBand trendBand(DrawIndex start, int number, const std::vector<double>& values) {
  constexpr double kStart = 220.0;
  constexpr double kMiss = 1.2;
  constexpr double kStep = 10.2;  // a hit moves 9 up instead of 1.2 down
  constexpr double kStay = 1.0 - kChanceLevel;
  TrendBand band;
  std::vector<double> p;
  std::vector<double> mean;
  std::vector<double> sd;
  double m = 0.0;
  double variance = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    p.push_back(chanceOfNumber(start + static_cast<int>(i), number));
    m += p.back();
    variance += p.back() * (1.0 - p.back());
    mean.push_back(m);
    sd.push_back(std::sqrt(variance));
  }
  // The narrowest reach, to a thousandth, that keeps 95 % inside.
  double narrow = 0.0;
  double wide = 8.0;
  while (wide - narrow > 1e-3) {
    const double middle = (narrow + wide) / 2.0;
    (stayInside(p, mean, sd, middle) >= kStay ? wide : narrow) = middle;
  }
  band.reach = wide;
  band.stayInside = stayInside(p, mean, sd, wide);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double base = kStart + kMiss * static_cast<double>(i + 1);
    band.expected.push_back(base - kStep * mean[i]);
    band.low.push_back(base - kStep * (mean[i] + wide * sd[i]));
    band.high.push_back(base - kStep * (mean[i] - wide * sd[i]));
    band.outside += values[i] < band.low[i] - 1e-9 || values[i] > band.high[i] + 1e-9 ? 1 : 0;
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

SkipLawFit periodSkipLawFit(const HistoryView& history, int number, AnalysisPeriod period) {
  const DrawIndex last = history.lastDrawIndex();
  const DrawIndex first =
      period == kAllDrawsPeriod ? 1 : std::max(1, last - periodLength[at(period)] + 1);
  std::vector<EraDrawings> eras;
  for (const EraSpan& era : eraSpans(first, last)) {
    if (number > era.inPlay) continue;
    EraDrawings drawings{era.draws(), {}};
    for (DrawIndex d = era.first; d <= era.last; ++d) {
      if (contains(history.draw(d), number)) drawings.at.push_back(d - era.first);
    }
    eras.push_back(std::move(drawings));
  }
  return skipLawFit(eras);
}

}  // namespace mirrabel
