/*
 * Tests a window of draws against a fair game in five families of figures: counts, gaps, runs,
 * pairs and repeats. windowDraws() sorts the draws by era once, the test functions fill one
 * WindowChance from that, and familyVerdicts() then reduces each family to its smallest adjusted
 * p-value. chanceReport() does this for the whole history and for each table period, but adjusts
 * across families only for the whole history. flaggedFigures() derives the same family steps again
 * to name single figures. Verdicts are found by the value of ChanceFamily, so the order in which
 * they are pushed has to match it.
 */
#include "analysis/ChanceReport.h"

#include <algorithm>
#include <optional>

#include "analysis/CountLaw.h"
#include "analysis/DiscreteLaw.h"
#include "analysis/HolmAdjustment.h"
#include "analysis/MatchSumLaw.h"
#include "analysis/PeriodCounts.h"
#include "history/GameEras.h"
#include "history/PeriodTables.h"

namespace mirrabel {

namespace {

constexpr int kNumbers = kHighestNumber;

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

bool inPlay(int number, const EraSpan& era) {
  return number <= era.inPlay;
}

// Where each number came in each era's part of the window, and every
// number's count in each era (those of 52 and 53 too, for the spread).
struct WindowDraws {
  // The three vectors share one era index. A number's drawings are kept as offsets from its era's
  // first draw, counted from 0.
  std::vector<EraSpan> eras;
  std::vector<NumberArray<EraDrawings>> drawings;                    // [era][number]
  std::vector<std::array<int, kHighestStoredNumber + 1>> eraCounts;  // [era][number]
};

WindowDraws windowDraws(const HistoryView& history, DrawIndex first, DrawIndex last) {
  WindowDraws w;
  w.eras = eraSpans(first, last);
  w.drawings.resize(w.eras.size());
  w.eraCounts.resize(w.eras.size());
  for (std::size_t e = 0; e < w.eras.size(); ++e) {
    const EraSpan& era = w.eras[e];
    // Numbers not yet in play get the era's length too, with no drawings; the tests must check
    // inPlay() before they read that as a run of misses.
    for (int n = 1; n <= kNumbers; ++n) w.drawings[e][n].draws = era.draws();
    for (DrawIndex d = era.first; d <= era.last; ++d) {
      for (Number n : history.draw(d)) {
        ++w.eraCounts[e][n];
        // Walking the draws forwards leaves the offsets ascending, which runsOf() relies on.
        if (n <= kNumbers) w.drawings[e][n].at.push_back(d - era.first);
      }
    }
  }
  return w;
}

// The two groups of numbers that share a law in every era: 1..49, and 50
// and 51, which the first era could not draw.
int groupOf(int number) {
  return number <= 49 ? 0 : 1;
}

// An era that could not draw the number stays in as a part with chance 0, so it adds nothing to
// the expected count.
std::vector<BinomialPart> countParts(const WindowDraws& w, int number) {
  std::vector<BinomialPart> parts;
  for (const EraSpan& era : w.eras) {
    parts.push_back({era.draws(), inPlay(number, era) ? 6.0 / era.inPlay : 0.0});
  }
  return parts;
}

// Each era is compared with its own even spread, and the eras' chi-squares and degrees are added
// up. Numbers above 51 belong here, because the six of a draw are spread over them as well.
void uniformity(const WindowDraws& w, WindowChance& c) {
  for (std::size_t e = 0; e < w.eras.size(); ++e) {
    const EraSpan& era = w.eras[e];
    const double expected = era.draws() * 6.0 / era.inPlay;
    double chi = 0.0;
    for (int n = 1; n <= era.inPlay; ++n) {
      const double d = w.eraCounts[e][at(n)] - expected;
      chi += d * d / expected;
    }
    // Six distinct numbers a draw make the chi-square of N counts (N - 6) /
    // (N - 1) of a chi-square with N - 1 degrees of freedom.
    c.chiSquare += chi;
    // In the 1..51 game the factor is 50 / 45, so a plain chi-square of 45 becomes 50, just the
    // mean of a chi-square with 50 degrees.
    c.scaledChiSquare += chi * (era.inPlay - 1.0) / (era.inPlay - 6.0);
    c.uniformityDegrees += era.inPlay - 1;
  }
  // Without any era there are no degrees of freedom, and the p-value is set to 1.
  c.uniformityP =
      c.uniformityDegrees > 0 ? chiSquareUpperTail(c.scaledChiSquare, c.uniformityDegrees) : 1.0;
}

// Needs uniformity() to have run, since its p-value joins the family here.
void counts(const WindowDraws& w, WindowChance& c) {
  std::array<std::optional<CountLaw>, 2> laws;
  for (int n = 1; n <= kNumbers; ++n) {
    auto& law = laws[at(groupOf(n))];
    // The law is built for the first number of each group, 1 and 50, and serves the rest of the
    // group.
    if (!law) law.emplace(countParts(w, n));
    NumberChance& number = c.numbers[n];
    for (const auto& era : w.drawings) number.count += static_cast<int>(era[n].at.size());
    number.expected = law->mean();
    number.band = law->band(kChanceLevel);
    number.p = law->twoSidedP(number.count);
  }
  // The spread and the 51 counts are one family.
  std::vector<double> p{c.uniformityP};
  for (int n = 1; n <= kNumbers; ++n) p.push_back(c.numbers[n].p);
  const std::vector<double> adjusted = holmAdjusted(p);
  c.uniformityPHolm = adjusted[0];
  // The spread holds place 0, so number n is found at place n; gaps() and runs() have no such
  // entry and read place n - 1.
  for (int n = 1; n <= kNumbers; ++n) c.numbers[n].pHolm = adjusted[at(n)];
}

// Only eras that could draw the number are passed on, or its forced absence would pass for one
// long skip.
void gaps(const WindowDraws& w, WindowChance& c) {
  std::vector<double> p;
  for (int n = 1; n <= kNumbers; ++n) {
    std::vector<EraDrawings> eras;
    for (std::size_t e = 0; e < w.eras.size(); ++e) {
      if (inPlay(n, w.eras[e])) eras.push_back(w.drawings[e][n]);
    }
    c.numbers[n].gap = skipLawFit(eras);
    p.push_back(c.numbers[n].gap.p);
  }
  const std::vector<double> adjusted = holmAdjusted(p);
  for (int n = 1; n <= kNumbers; ++n) c.numbers[n].gapPHolm = adjusted[at(n - 1)];
}

// For 10 draws with hits at 2, 3 and 7: the hit at 2 adds its run and the misses before it, 3
// joins that run, 7 adds two more, and the misses at 8 and 9 make it 5.
int runsOf(const EraDrawings& era) {
  // Every drawing that does not follow a drawing starts a run of hits; the
  // runs of misses lie between and around them.
  int runs = 0;
  for (std::size_t i = 0; i < era.at.size(); ++i) {
    const bool joined = i > 0 && era.at[i] == era.at[i - 1] + 1;
    if (joined) continue;
    runs += 1;                                                   // the run of hits
    // The sum is the first place after the previous hit, or 0 for the first one, so a hit on the
    // era's first draw has no misses before it.
    if (era.at[i] > (i > 0 ? era.at[i - 1] + 1 : 0)) runs += 1;  // the misses before it
  }
  // With no hit, -1 lets an era of one draw or more count as a single run of misses.
  const int lastHit = era.at.empty() ? -1 : era.at.back();
  if (lastHit < era.draws - 1) runs += 1;  // the misses after the last drawing
  return runs;
}

// Given a number's hits in an era, only their arrangement is left to chance, and runsLaw() covers
// that. Runs are counted era by era, so one that crosses a border counts in both, in the figure as
// in the law.
void runs(const WindowDraws& w, WindowChance& c) {
  std::vector<double> p;
  for (int n = 1; n <= kNumbers; ++n) {
    NumberChance& number = c.numbers[n];
    DiscreteLaw law;
    for (std::size_t e = 0; e < w.eras.size(); ++e) {
      if (!inPlay(n, w.eras[e])) continue;
      const EraDrawings& era = w.drawings[e][n];
      const int hits = static_cast<int>(era.at.size());
      number.runs += runsOf(era);
      // The convolution gives the law of the sum over the eras; the law it starts from must stand
      // for a sum of 0.
      law = convolved(law, runsLaw(hits, era.draws - hits));
    }
    number.expectedRuns = law.mean();
    number.runsP = law.twoSidedP(number.runs);
    p.push_back(number.runsP);
  }
  const std::vector<double> adjusted = holmAdjusted(p);
  for (int n = 1; n <= kNumbers; ++n) c.numbers[n].runsPHolm = adjusted[at(n - 1)];
}

// Counts the draws that hold each pair, then judges that count given how often each of the two
// came, so that a pair of frequent numbers is not marked for their frequency alone.
void pairs(const HistoryView& history, const WindowDraws& w, WindowChance& c) {
  // together[e][a][b]: the draws of era e holding both a < b.
  std::vector<NumberArray<NumberArray<int>>> together(w.eras.size());
  for (std::size_t e = 0; e < w.eras.size(); ++e) {
    for (DrawIndex d = w.eras[e].first; d <= w.eras[e].last; ++d) {
      const Draw& draw = history.draw(d);
      // Both loops stop at the first number above 51 and file a pair under its first-met number,
      // so they need each draw in ascending order.
      for (std::size_t x = 0; x < draw.size() && draw[x] <= kNumbers; ++x) {
        for (std::size_t y = x + 1; y < draw.size() && draw[y] <= kNumbers; ++y)
          ++together[e][draw[x]][draw[y]];
      }
    }
  }
  std::vector<double> p;
  for (int a = 1; a <= kNumbers; ++a) {
    for (int b = a + 1; b <= kNumbers; ++b) {
      PairChance pair{a, b, 0, 0.0, 1.0, 1.0};
      DiscreteLaw law;
      for (std::size_t e = 0; e < w.eras.size(); ++e) {
        const EraSpan& era = w.eras[e];
        // b is the larger number, so when it is in play a is too.
        if (!inPlay(b, era)) continue;
        // Within one era each draw holds both, one or neither of the two with
        // fixed chances; given how often each came, the draws holding both
        // follow Fisher's noncentral law at the odds of those chances.
        const double n = era.inPlay;
        // Out of n(n - 1), both come with weight 30, one given number alone with 6(n - 6), neither
        // with (n - 6)(n - 7). The cross ratio reduces to this line: 220 / 270, about 0.81, for n
        // = 51. It is below 1 because the two compete for six places.
        const double odds = 5.0 * (n - 7.0) / (6.0 * (n - 6.0));
        pair.count += together[e][a][b];
        law = convolved(law, fisherNoncentralLaw(era.draws(), w.eraCounts[e][at(a)],
                                                 w.eraCounts[e][at(b)], odds));
      }
      pair.expected = law.mean();
      pair.p = law.twoSidedP(pair.count);
      c.pairs.push_back(pair);
      p.push_back(pair.p);
    }
  }
  const std::vector<double> adjusted = holmAdjusted(p);
  for (std::size_t i = 0; i < c.pairs.size(); ++i) c.pairs[i].pHolm = adjusted[i];
}

// Counts the numbers each draw shares with the one before and sets the total against the law of
// the sum over all those draws.
void repeats(const HistoryView& history, DrawIndex first, DrawIndex last, WindowChance& c) {
  RepeatsChance& r = c.repeats;
  std::vector<DrawLawCount> laws;
  // Draw 1 has no draw before it. For a later window the first comparison reaches back to the draw
  // just before the window.
  for (DrawIndex d = std::max(first, 2); d <= last; ++d) {
    const Draw& before = history.draw(d - 1);
    const Draw& draw = history.draw(d);
    const int drawnFrom = highestNumberDrawnIn(d);
    // A number beyond the present draw's range cannot come again: after a draw holding 52, a draw
    // from 1..51 can repeat five at most.
    const int couldRepeat = static_cast<int>(
        std::count_if(before.begin(), before.end(), [&](Number n) { return n <= drawnFrom; }));
    int shared = 0;
    for (Number n : draw) shared += contains(before, n) ? 1 : 0;
    ++r.draws;
    r.repeats += shared;
    ++r.drawsWith[at(shared)];
    // Draws with the same range and the same count of repeatable numbers share one law, so they
    // are gathered into one entry. The entry's inPlay field holds that count here, not a highest
    // number.
    auto same = std::find_if(laws.begin(), laws.end(), [&](const DrawLawCount& l) {
      return l.drawnFrom == drawnFrom && l.inPlay == couldRepeat;
    });
    if (same == laws.end()) {
      laws.push_back({drawnFrom, couldRepeat, 1});
    } else {
      ++same->draws;
    }
  }
  // A window of draw 1 alone compares nothing and keeps the initial figures.
  if (r.draws == 0) return;
  for (const DrawLawCount& l : laws) {
    const auto law = drawMatchLaw(l.drawnFrom, l.inPlay);
    for (std::size_t m = 0; m < law.size(); ++m) r.chanceDraws[m] += l.draws * law[m];
  }
  const MatchSumLaw law(laws);
  r.expected = law.mean();
  const double above = law.atLeast(r.repeats);
  // P(X <= r) is taken as 1 - P(X >= r + 1). Both tails thus include the observed total, and twice
  // the smaller can pass 1, which the next line caps.
  const double below = 1.0 - law.atLeast(r.repeats + 1);
  r.p = std::min(1.0, 2.0 * std::min(above, below));
}

// Within each family the smallest adjusted p-value and its figure.
void familyVerdicts(WindowChance& c) {
  // Starts from the spread with number 0, so a verdict of number 0 means that no single count had
  // a smaller adjusted value. The comparison is strict: a tie stays with the spread, or with the
  // lower number.
  FamilyVerdict countsVerdict{ChanceFamily::Counts, 0, 0, c.uniformityPHolm, 1.0};
  auto smallest = [&](FamilyVerdict verdict, auto adjustedOf) {
    for (int n = 1; n <= kNumbers; ++n) {
      const double p = adjustedOf(c.numbers[n]);
      if (p < verdict.pFamily) {
        verdict.pFamily = p;
        verdict.number = n;
      }
    }
    c.verdicts.push_back(verdict);
  };
  smallest(countsVerdict, [](const NumberChance& n) { return n.pHolm; });
  // The 2.0 lies above any p-value, so the first number replaces it even at p = 1 and the verdict
  // names a figure.
  smallest(FamilyVerdict{ChanceFamily::Gaps, 0, 0, 2.0, 1.0},
           [](const NumberChance& n) { return n.gapPHolm; });
  smallest(FamilyVerdict{ChanceFamily::Runs, 0, 0, 2.0, 1.0},
           [](const NumberChance& n) { return n.runsPHolm; });
  FamilyVerdict pair{ChanceFamily::Pairs, 0, 0, 2.0, 1.0};
  for (const PairChance& p : c.pairs) {
    if (p.pHolm < pair.pFamily) pair = {ChanceFamily::Pairs, p.first, p.second, p.pHolm, 1.0};
  }
  c.verdicts.push_back(pair);
  c.verdicts.push_back({ChanceFamily::Repeats, 0, 0, c.repeats.p, 1.0});
  for (FamilyVerdict& v : c.verdicts) v.pFamily = std::min(1.0, v.pFamily);
}

// Holm across the families of the whole history: the multiplier of each
// family by its place, and its adjusted value.
struct FamilyStep {
  double multiplier = 1.0;
  double adjusted = 1.0;
};
// Five families at 0.01, 0.02, 0.03, 0.5 and 0.9 get the multipliers 5 to 1 and the values 0.05,
// 0.08, 0.09, 1 and 1. The verdicts must be complete, as one is read for each family.
std::array<FamilyStep, kChanceFamilies> familySteps(const WindowChance& c) {
  std::array<std::size_t, kChanceFamilies> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return c.verdicts[a].pFamily < c.verdicts[b].pFamily;
  });
  std::array<FamilyStep, kChanceFamilies> steps{};
  double running = 0.0;
  for (std::size_t j = 0; j < order.size(); ++j) {
    const double multiplier = static_cast<double>(kChanceFamilies - j);
    // The running maximum keeps a family from ending below one with a smaller p-value, as the last
    // one in that example would at 0.9.
    running = std::max(running, std::min(1.0, multiplier * c.verdicts[order[j]].pFamily));
    // Stored at the family's own place rather than its rank, so callers can index by family.
    steps[order[j]] = {multiplier, running};
  }
  return steps;
}

}  // namespace

// The order matters: uniformity() before counts(), and familyVerdicts() after all the tests whose
// adjusted values it reads.
WindowChance windowChance(const HistoryView& history, DrawIndex first, DrawIndex last) {
  WindowChance c;
  c.first = first;
  c.last = last;
  const WindowDraws w = windowDraws(history, first, last);
  uniformity(w, c);
  counts(w, c);
  gaps(w, c);
  runs(w, c);
  pairs(history, w, c);
  repeats(history, first, last, c);
  familyVerdicts(c);
  return c;
}

ChanceReport chanceReport(const HistoryView& history) {
  ChanceReport report;
  report.lastDraw = history.lastDrawIndex();
  report.evidence = historyEvidence(history);
  // An empty history gives a report with no windows, which flaggedFigures() checks for.
  if (report.lastDraw < 1) return report;
  report.windows.push_back(windowChance(history, 1, report.lastDraw));
  report.windows.back().name = "Every draw";
  for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
    // A period longer than the history starts at draw 1. With 100 draws, a period of 26 starts at
    // draw 75.
    const DrawIndex first = std::max(1, report.lastDraw - periodLength[at(k)] + 1);
    report.windows.push_back(windowChance(history, first, report.lastDraw));
    report.windows.back().name = std::string(periodShortText(k));
    report.windows.back().descriptive = true;
  }
  // Taken only after the last push_back, which could move the windows and leave the reference
  // dangling.
  WindowChance& whole = report.windows.front();
  const auto steps = familySteps(whole);
  for (std::size_t i = 0; i < whole.verdicts.size(); ++i)
    whole.verdicts[i].pOverall = steps[i].adjusted;
  return report;
}

std::vector<FamilyVerdict> flaggedFigures(const ChanceReport& report) {
  std::vector<FamilyVerdict> flagged;
  if (report.windows.empty()) return flagged;
  const WindowChance& c = report.windows.front();
  const auto steps = familySteps(c);
  // A figure of a family found at its step is named when its own adjusted
  // value, taken at the same step, stays within the level.
  auto consider = [&](ChanceFamily family, int number, int second, double pFamily) {
    const FamilyStep& step = steps[static_cast<std::size_t>(family)];
    // With multiplier 4 and a family value of 0.04, a figure at 0.01 gets 0.04 and is named, while
    // one at 0.02 gets 0.08 and is not. The maximum keeps a figure from coming out below its
    // family's own value.
    const double overall = std::max(step.adjusted, std::min(1.0, step.multiplier * pFamily));
    if (overall <= kChanceLevel) flagged.push_back({family, number, second, pFamily, overall});
  };
  consider(ChanceFamily::Counts, 0, 0, c.uniformityPHolm);
  for (int n = 1; n <= kNumbers; ++n) consider(ChanceFamily::Counts, n, 0, c.numbers[n].pHolm);
  for (int n = 1; n <= kNumbers; ++n) consider(ChanceFamily::Gaps, n, 0, c.numbers[n].gapPHolm);
  for (int n = 1; n <= kNumbers; ++n) consider(ChanceFamily::Runs, n, 0, c.numbers[n].runsPHolm);
  for (const PairChance& p : c.pairs) consider(ChanceFamily::Pairs, p.first, p.second, p.pHolm);
  consider(ChanceFamily::Repeats, 0, 0, c.repeats.p);
  // The smallest overall values come first; equal ones keep the order in which they were
  // considered.
  std::stable_sort(flagged.begin(), flagged.end(),
                   [](const auto& a, const auto& b) { return a.pOverall < b.pOverall; });
  return flagged;
}

}  // namespace mirrabel
