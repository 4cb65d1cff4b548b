/*
 * Measures windows of draws against a fair 1..51 game. For each window, windowChance turns the
 * draws into a hit table, fills in counts, gaps, runs and pairs with their p-values, and reduces
 * them to one verdict per family. chanceReport does this for the whole game and for each look-back
 * period, then adjusts all verdicts together. flaggedFigures relies on that last adjustment,
 * because it selects and sorts by pOverall.
 */
#include "analysis/ChanceReport.h"

#include <algorithm>
#include <map>

#include "analysis/CompletedSkips.h"
#include "analysis/ExactLaws.h"
#include "analysis/GameEras.h"
#include "analysis/HolmAdjustment.h"
#include "analysis/PeriodCounts.h"
#include "history/PeriodTables.h"

namespace mirrabel {

namespace {

constexpr int kNumbers = kHighestNumber;
constexpr double kOneNumber = 6.0 / kNumbers;
// Two given numbers are both among the six: C(49, 4) / C(51, 6) = 1/85.
constexpr double kOnePair = 1.0 / 85.0;

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// Hit or miss of every number in every draw of the window.
std::vector<NumberArray<bool>> hitsOf(const HistoryView& history, DrawIndex first, DrawIndex last) {
  // Index 0 stands for the draw `first`, so runs can compare neighbouring entries as consecutive
  // draws.
  std::vector<NumberArray<bool>> hits(at(last - first + 1));
  for (DrawIndex d = first; d <= last; ++d) {
    for (Number n : history.draw(d)) {
      if (n <= kNumbers) hits[at(d - first)][n] = true;
    }
  }
  return hits;
}

// Fills the counts that numberCounts and runs read later, so it has to come before them. With 208
// draws the expected count is 208 * 6/51 = 24.47, and a number drawn 30 times adds 5.53 squared /
// 24.47, about 1.25, to the chi-square.
void countsAndUniformity(const std::vector<NumberArray<bool>>& hits, WindowChance& w) {
  for (const auto& draw : hits) {
    for (int n = 1; n <= kNumbers; ++n) w.numbers[n].count += draw[n] ? 1 : 0;
  }
  const int draws = w.draws();
  w.expectedCount = draws * kOneNumber;
  const CountBand band = binomialBand(draws, kOneNumber, kChanceLevel);
  w.bandLow = band.low;
  w.bandHigh = band.high;
  for (int n = 1; n <= kNumbers; ++n) {
    const double d = w.numbers[n].count - w.expectedCount;
    w.chiSquare += d * d / w.expectedCount;
  }
  // Six distinct numbers a draw make the counts' chi-square 45/50 of a
  // chi-square with 50 degrees of freedom: its mean is 45, not 50.
  w.scaledChiSquare = w.chiSquare * 50.0 / 45.0;
  w.uniformityP = chiSquareUpperTail(w.scaledChiSquare, 50.0);
}

// p-values of equal counts are equal: each is worked out once.
class TwoSidedMemo {
 public:
  TwoSidedMemo(int trials, double p) : trials_(trials), p_(p) {}
  double operator()(int count) {
    // The 0.0 is only a placeholder: `added` is true on the first request for a count, and the
    // real p-value then replaces it. Trials and chance are fixed per object, so the count alone is
    // a sufficient key.
    auto [it, added] = memo_.try_emplace(count, 0.0);
    if (added) it->second = binomialTwoSidedP(trials_, count, p_);
    return it->second;
  }

 private:
  int trials_;
  double p_;
  std::map<int, double> memo_;
};

void numberCounts(WindowChance& w) {
  TwoSidedMemo twoSided(w.draws(), kOneNumber);
  std::vector<double> p;
  for (int n = 1; n <= kNumbers; ++n) p.push_back(w.numbers[n].p = twoSided(w.numbers[n].count));
  const std::vector<double> adjusted = holmAdjusted(p);
  // Number n was pushed at position n - 1, and the adjusted values are read back in that same
  // order.
  for (int n = 1; n <= kNumbers; ++n) w.numbers[n].pHolm = adjusted[at(n - 1)];
}

void gaps(const HistoryView& history, WindowChance& w) {
  std::vector<double> p;
  for (int n = 1; n <= kNumbers; ++n) {
    NumberChance& number = w.numbers[n];
    number.gap = gapTest(completedSkipCounts(history, n, w.first, w.last), kOneNumber);
    // A number whose gap test is undefined enters as 1.0, which keeps the positions aligned and
    // the family at 51 tests.
    p.push_back(number.gap.defined() ? number.gap.p : 1.0);
  }
  const std::vector<double> adjusted = holmAdjusted(p);
  for (int n = 1; n <= kNumbers; ++n) w.numbers[n].gapPHolm = adjusted[at(n - 1)];
}

void runs(const std::vector<NumberArray<bool>>& hits, WindowChance& w) {
  std::vector<double> p;
  for (int n = 1; n <= kNumbers; ++n) {
    NumberChance& number = w.numbers[n];
    number.runs = 0;
    for (std::size_t d = 0; d < hits.size(); ++d) {
      // The first draw opens a run and every change opens another: hit, miss, miss, hit makes 3
      // runs. With 2 hits and 2 misses the expected number is 1 + 2 * 2 * 2 / 4 = 3 as well.
      if (d == 0 || hits[d][n] != hits[d - 1][n]) ++number.runs;
    }
    const int k = number.count;
    const int misses = w.draws() - k;
    number.expectedRuns = 1.0 + 2.0 * k * misses / w.draws();
    number.runsP = runsTwoSidedP(k, misses, number.runs);
    p.push_back(number.runsP);
  }
  const std::vector<double> adjusted = holmAdjusted(p);
  for (int n = 1; n <= kNumbers; ++n) w.numbers[n].runsPHolm = adjusted[at(n - 1)];
}

void pairs(const std::vector<NumberArray<bool>>& hits, WindowChance& w) {
  NumberArray<NumberArray<int>> together{};
  for (const auto& draw : hits) {
    for (int a = 1; a <= kNumbers; ++a) {
      if (!draw[a]) continue;
      // Only the half with a < b is filled, so each pair is counted once per draw and the loops
      // below must read it the same way round.
      for (int b = a + 1; b <= kNumbers; ++b) together[a][b] += draw[b] ? 1 : 0;
    }
  }
  TwoSidedMemo twoSided(w.draws(), kOnePair);
  std::vector<double> p;
  for (int a = 1; a <= kNumbers; ++a) {
    for (int b = a + 1; b <= kNumbers; ++b) {
      const int count = together[a][b];
      // The final 1.0 holds the place of pHolm until all 1275 p-values are known. w.pairs and p
      // grow in step, which lets one index serve both afterwards.
      w.pairs.push_back({a, b, count, twoSided(count), 1.0});
      p.push_back(w.pairs.back().p);
    }
  }
  const std::vector<double> adjusted = holmAdjusted(p);
  for (std::size_t i = 0; i < w.pairs.size(); ++i) w.pairs[i].pHolm = adjusted[i];
}

// Within each family the smallest adjusted p-value and its figure.
void familyVerdicts(WindowChance& w) {
  // Uniformity is a single test in its window, so its p-value needs no adjustment within the
  // family.
  w.verdicts.push_back({ChanceFamily::Uniformity, 0, 0, w.uniformityP, 1.0});
  auto smallest = [&](ChanceFamily family, auto adjustedOf) {
    // Starting at 2.0 lets the first number replace it even if every adjusted p-value is 1. The
    // strict comparison keeps the lowest number on a tie.
    FamilyVerdict verdict{family, 0, 0, 2.0, 1.0};
    for (int n = 1; n <= kNumbers; ++n) {
      const double p = adjustedOf(w.numbers[n]);
      if (p < verdict.pFamily) {
        verdict.pFamily = p;
        verdict.number = n;
      }
    }
    w.verdicts.push_back(verdict);
  };
  smallest(ChanceFamily::Counts, [](const NumberChance& n) { return n.pHolm; });
  smallest(ChanceFamily::Gaps, [](const NumberChance& n) { return n.gapPHolm; });
  smallest(ChanceFamily::Runs, [](const NumberChance& n) { return n.runsPHolm; });
  FamilyVerdict pair{ChanceFamily::Pairs, 0, 0, 2.0, 1.0};
  for (const PairChance& c : w.pairs) {
    if (c.pHolm < pair.pFamily) pair = {ChanceFamily::Pairs, c.first, c.second, c.pHolm, 1.0};
  }
  w.verdicts.push_back(pair);
}

}  // namespace

// Needs first <= last, since the expected counts and runs divide by the number of draws. The
// verdicts come last because they read the adjusted p-values of the other steps. The name is left
// for the caller to set.
WindowChance windowChance(const HistoryView& history, DrawIndex first, DrawIndex last) {
  WindowChance w;
  w.first = first;
  w.last = last;
  const std::vector<NumberArray<bool>> hits = hitsOf(history, first, last);
  countsAndUniformity(hits, w);
  numberCounts(w);
  gaps(history, w);
  runs(hits, w);
  pairs(hits, w);
  familyVerdicts(w);
  return w;
}

ChanceReport chanceReport(const HistoryView& history) {
  ChanceReport report;
  report.lastDraw = history.lastDrawIndex();
  if (report.lastDraw < kFirstDrawOf51) return report;
  report.windows.push_back(windowChance(history, kFirstDrawOf51, report.lastDraw));
  // figureWords tests whether the lowercased name starts with "every" to choose between "over" and
  // "over the", so a new wording here must suit that test.
  report.windows.back().name = "Every draw of 1..51";
  for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
    // A period reaching back before the 1..51 game is cut at its first draw: with 600 as the last
    // draw, 208 draws would start at 393, so the window starts at 485 instead.
    const DrawIndex first = std::max(kFirstDrawOf51, report.lastDraw - periodLength[at(k)] + 1);
    report.windows.push_back(windowChance(history, first, report.lastDraw));
    report.windows.back().name = std::string(periodShortText(k));
  }
  // Holm once more across the families of every window, so that the chance
  // of flagging anything in a fair history stays at most kChanceLevel.
  std::vector<double> p;
  for (const WindowChance& w : report.windows) {
    for (const FamilyVerdict& v : w.verdicts) p.push_back(std::min(1.0, v.pFamily));
  }
  const std::vector<double> adjusted = holmAdjusted(p);
  std::size_t i = 0;
  // This pass must visit windows and verdicts in the same order as the one that filled p, because
  // only the running index i matches them up.
  for (WindowChance& w : report.windows) {
    for (FamilyVerdict& v : w.verdicts) v.pOverall = adjusted[i++];
  }
  return report;
}

// The pointers lead into report.windows, so the report must outlive the result and its windows
// must not be moved meanwhile. The verdicts themselves are copies.
std::vector<std::pair<const WindowChance*, FamilyVerdict>> flaggedFigures(
    const ChanceReport& report) {
  std::vector<std::pair<const WindowChance*, FamilyVerdict>> flagged;
  for (const WindowChance& w : report.windows) {
    for (const FamilyVerdict& v : w.verdicts) {
      if (v.pOverall <= kChanceLevel) flagged.emplace_back(&w, v);
    }
  }
  // Smallest adjusted p-value first; verdicts with equal values keep the order of the report.
  std::stable_sort(flagged.begin(), flagged.end(), [](const auto& a, const auto& b) {
    return a.second.pOverall < b.second.pOverall;
  });
  return flagged;
}

}  // namespace mirrabel
