#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "analysis/BettingEvidence.h"
#include "analysis/MatchSumLaw.h"
#include "analysis/PickMethods.h"
#include "analysis/RandomSet.h"

namespace mirrabel {

// The draws picked for, from..to inclusive; none when `to` comes before
// `from`, as on a history looked at as of a draw before the first picked one.
struct BacktestSpan {
  DrawIndex from = kFirstPickedDraw;
  DrawIndex to = kFirstPickedDraw;
  int draws() const { return to < from ? 0 : to - from + 1; }
};

// The spans a screen offers: the 208 newest draws, or every draw from the
// first with a full two-year table before it.
enum class BacktestReach { TwoYears, AllDraws };
BacktestSpan backtestSpan(BacktestReach reach, DrawIndex newest);

// The family-wise level of the verdicts, and the power of the smallest gain.
inline constexpr double kVerdictLevel = 0.05;
inline constexpr double kGainPower = 0.80;

enum class Verdict {
  BeatsChance,       // after the adjustment for every method run
  BeatsChanceAlone,  // before the adjustment only: luck, as often as not
  LikeChance,
};

// One method's run: its pick for each draw of the span and its matches.
struct MethodRun {
  PickMethod method = PickMethod::Random;
  std::vector<Pick> picks;   // for draw span.from + i
  std::vector<int> matches;  // of picks[i] in draw span.from + i
};

struct MethodScore {
  PickMethod method = PickMethod::Random;
  int draws = 0;
  int totalMatches = 0;
  double meanMatches = 0.0;
  std::array<int, kPickSize + 1> drawsWithMatches{};  // draws of 0..6 matches
  std::array<double, kPickSize + 1> chanceDraws{};    // what chance gives
  double chanceMean = 0.0;                            // mean matches a draw by chance
  // The central 95 % of the mean matches a draw that chance gives over these draws.
  double chanceLow = 0.0;
  double chanceHigh = 0.0;
  double pValue = 1.0;  // P(S >= totalMatches) by chance, exact
  double adjustedPValue = 1.0;
  // The smallest gain in mean matches a draw that the run finds with 80 %
  // power at the adjusted level.
  double smallestGain = 0.0;
  // Read from the p-values as printed (pValueText), so that the verdict and
  // the figure beside it agree.
  Verdict verdict = Verdict::LikeChance;
  // The evidence that the method matches more than chance, draw by draw:
  // valid however often the backtest is run as the draws come in.
  EvidencePath evidence;
  bool named = false;  // its evidence reached memberLevel(methods run)
};

struct Backtest {
  BacktestSpan span;
  TimeOfDay seed;
  std::vector<MethodRun> runs;
  std::vector<MethodScore> scores;  // in the order of the methods asked for
  EvidencePath evidence;            // the mean of the methods' evidence
};

// Picks for every draw of the span with each method, from the draws before
// it only, and scores the matches against the exact law of chance: for a
// fair draw of its era every pick's matches follow the hypergeometric law,
// whatever the method, and the total over the span their convolution.
// The span lies within kFirstPickedDraw..draws.size().
Backtest runBacktest(std::span<const Draw> draws, BacktestSpan span,
                     std::span<const PickMethod> methods, const TimeOfDay& seed);

// One line over every method run: the methods that beat chance after the
// adjustment, or that none did.
std::string backtestVerdictLine(const Backtest& backtest);

// Three significant digits: "0.410", "0.0537", "2.10e-07", "< 1e-30".
std::string pValueText(double p);
// The p-value as pValueText writes it, which the verdicts read.
double printedPValue(double p);

// The evidence in words, one line: "evidence 1.42 (largest 3.1 at draw 800);
// a fair game reaches 20 in 1 of 20 histories".
std::string evidenceLine(const Backtest& backtest);

// The verdict in plain words, one line: "beats chance, p = 0.0012 after
// adjusting for 10 methods".
std::string verdictText(const MethodScore& score, int methodsRun);

}  // namespace mirrabel
