#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/ChanceLevel.h"
#include "analysis/GapTest.h"
#include "history/HistoryView.h"

namespace mirrabel {

// What chance alone would make of the history, measured on the draws of the
// 1..51 game (from draw 485 on; the earlier draws came from other numbers):
// the whole of them and each look-back period of 208..12 draws.

struct NumberChance {
  int count = 0;
  double p = 1.0;  // exact binomial, two-sided
  double pHolm = 1.0;
  GapTest gap;  // completed skips whose drawings lie in the window
  double gapPHolm = 1.0;
  int runs = 0;  // of the hit/miss sequence
  double expectedRuns = 0.0;
  double runsP = 1.0;  // exact, two-sided, given the count
  double runsPHolm = 1.0;
};

struct PairChance {
  int first = 0;
  int second = 0;
  int count = 0;
  double p = 1.0;
  double pHolm = 1.0;
};

// The figure of a family of tests that departs most from chance, and its
// p-value adjusted once more across every family of the report.
enum class ChanceFamily { Uniformity, Counts, Gaps, Runs, Pairs };
struct FamilyVerdict {
  ChanceFamily family = ChanceFamily::Uniformity;
  int number = 0;        // the number (counts, gaps, runs) or the pair's first
  int second = 0;        // the pair's second number
  double pFamily = 1.0;  // the smallest adjusted p-value within the family
  double pOverall = 1.0;
};

struct WindowChance {
  std::string name;  // "every draw of 1..51", "Past 2 Years", ...
  DrawIndex first = 0;
  DrawIndex last = 0;
  int draws() const { return last - first + 1; }
  double expectedCount = 0.0;
  int bandLow = 0;  // the counts that hold 95 % of one number's counts
  int bandHigh = 0;
  double chiSquare = 0.0;        // of the 51 counts
  double scaledChiSquare = 0.0;  // times 50/45, against chi-square(50)
  double uniformityP = 1.0;
  NumberArray<NumberChance> numbers{};
  std::vector<PairChance> pairs;        // 1275, ordered by their numbers
  std::vector<FamilyVerdict> verdicts;  // one per family
};

struct ChanceReport {
  DrawIndex lastDraw = 0;
  // Empty when the history holds no draw of the 1..51 game.
  std::vector<WindowChance> windows;
};

ChanceReport chanceReport(const HistoryView& history);

// The figures of one window of draws, all of them from the 1..51 game.
WindowChance windowChance(const HistoryView& history, DrawIndex first, DrawIndex last);

// Every family's most departing figure over the report whose adjusted
// p-value is at most kChanceLevel; empty when nothing differs from chance.
std::vector<std::pair<const WindowChance*, FamilyVerdict>> flaggedFigures(
    const ChanceReport& report);

}  // namespace mirrabel
