#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/ChanceLevel.h"
#include "analysis/ExactLaws.h"
#include "analysis/HistoryEvidence.h"
#include "analysis/SkipLawFit.h"
#include "history/HistoryView.h"

namespace mirrabel {

// What chance alone would make of the history. Two kinds of answer:
// - evidence (HistoryEvidence), which stays honest however often it is read;
// - fixed-sample tests of every draw of every era, each era at its own
//   chance, ending in one verdict declared in advance, and the same figures
//   over each look-back period of 208..12 draws, which describe only: read
//   after every draw, any fixed-sample figure departs sooner or later.

struct NumberChance {
  int count = 0;
  double expected = 0.0;  // the exact law's mean, summed over the eras
  CountBand band;         // the counts that hold 95 % of the number's counts
  double p = 1.0;         // exact, two-sided
  double pHolm = 1.0;     // across the 51 counts and the spread
  SkipLawFit gap;         // the skips given the count
  double gapPHolm = 1.0;
  int runs = 0;  // of the hit/miss sequence, summed over the eras
  double expectedRuns = 0.0;
  double runsP = 1.0;  // exact, two-sided, given each era's count
  double runsPHolm = 1.0;
};

// A pair's count, judged given the counts of its two numbers.
struct PairChance {
  int first = 0;
  int second = 0;
  int count = 0;
  double expected = 0.0;
  double p = 1.0;
  double pHolm = 1.0;
};

// How many numbers each draw shares with the draw before it: within an era
// each draw's repeats are hypergeometric whatever the draw before held, and
// independent of every earlier draw.
struct RepeatsChance {
  int draws = 0;  // the draws with a draw before them
  int repeats = 0;
  double expected = 0.0;
  double p = 1.0;                  // exact, two-sided
  std::array<int, 7> drawsWith{};  // draws sharing 0..6 numbers
  std::array<double, 7> chanceDraws{};
};

// The families of tests; the spread of the counts is judged with them.
enum class ChanceFamily { Counts, Gaps, Runs, Pairs, Repeats };
inline constexpr int kChanceFamilies = 5;

// A figure of one family: its p-value adjusted within the family and, over
// the whole history, once more across the families.
struct FamilyVerdict {
  ChanceFamily family = ChanceFamily::Counts;
  int number = 0;  // the number (counts, gaps, runs) or the pair's first; 0: the spread
  int second = 0;  // the pair's second number
  double pFamily = 1.0;
  double pOverall = 1.0;
};

struct WindowChance {
  std::string name;  // "Every draw", "Past 2 Years", ...
  DrawIndex first = 0;
  DrawIndex last = 0;
  bool descriptive = false;  // a look-back period: no verdict
  int draws() const { return last - first + 1; }
  // Uniformity: each era's chi-square of its counts, scaled by
  // (N - 1) / (N - 6), summed over the eras, against chi-square with the
  // sum of N - 1.
  double chiSquare = 0.0;
  double scaledChiSquare = 0.0;
  int uniformityDegrees = 0;
  double uniformityP = 1.0;
  double uniformityPHolm = 1.0;
  NumberArray<NumberChance> numbers{};
  std::vector<PairChance> pairs;  // 1275, ordered by their numbers
  RepeatsChance repeats;
  std::vector<FamilyVerdict> verdicts;  // each family's smallest, in ChanceFamily order
};

struct ChanceReport {
  DrawIndex lastDraw = 0;
  HistoryEvidence evidence;
  // The whole history first (its verdict declared in advance), then the
  // look-back periods, descriptive only. Empty when the history is empty.
  std::vector<WindowChance> windows;
};

ChanceReport chanceReport(const HistoryView& history);

// The figures of draws first..last.
WindowChance windowChance(const HistoryView& history, DrawIndex first, DrawIndex last);

// The figures of the whole history whose p-value after every adjustment is
// at most kChanceLevel, smallest first: the closing verdict's findings.
std::vector<FamilyVerdict> flaggedFigures(const ChanceReport& report);

}  // namespace mirrabel
