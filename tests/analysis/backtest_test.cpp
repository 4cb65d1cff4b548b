#include "analysis/Backtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "history/GameEras.h"

namespace mirrabel {
namespace {

constexpr TimeOfDay kSeed{8, 15, 30, 25};

// Fair draws: each a chance six of its era's range.
std::vector<Draw> fairDraws(int count, unsigned seed) {
  std::mt19937 generator(seed);
  std::vector<Draw> draws;
  for (DrawIndex k = 1; k <= count; ++k) {
    std::vector<Number> numbers;
    for (int n = 1; n <= highestNumberDrawnIn(k); ++n) numbers.push_back(static_cast<Number>(n));
    std::shuffle(numbers.begin(), numbers.end(), generator);
    Draw draw{};
    std::copy_n(numbers.begin(), 6, draw.begin());
    std::sort(draw.begin(), draw.end());
    draws.push_back(draw);
  }
  return draws;
}

const MethodScore& scoreOf(const Backtest& backtest, PickMethod method) {
  for (const MethodScore& score : backtest.scores) {
    if (score.method == method) return score;
  }
  throw std::logic_error("method not run");
}

TEST(BacktestTest, AHistoryThatKeepsDrawingTheMostFrequentSixIsFlaggedAfterAdjustment) {
  // Fair draws, but from draw 500 on every fourth is 1..6: they become the
  // most frequent six of the two years and are drawn again and again.
  std::vector<Draw> draws = fairDraws(900, 7);
  for (DrawIndex k = 500; k <= 900; k += 4)
    draws[static_cast<std::size_t>(k - 1)] = {1, 2, 3, 4, 5, 6};
  const Backtest backtest = runBacktest(draws, {700, 900}, kAllPickMethods, kSeed);

  const MethodScore& frequent = scoreOf(backtest, PickMethod::Frequent2Years);
  EXPECT_EQ(frequent.draws, 201);
  EXPECT_EQ(frequent.drawsWithMatches[6], 51);  // draws 700, 704, ..., 900
  EXPECT_LT(frequent.adjustedPValue, 1e-20);
  EXPECT_EQ(frequent.verdict, Verdict::BeatsChance);
  EXPECT_EQ(verdictText(frequent, 10), "beats chance, p < 1e-30 after adjusting for 10 methods");
  // Its evidence names it as well, past 10 x 20.
  EXPECT_TRUE(frequent.named);
  EXPECT_GT(frequent.evidence.largest, 200.0);
  EXPECT_GE(backtest.evidence.largest, frequent.evidence.largest / 10.0);

  const MethodScore& random = scoreOf(backtest, PickMethod::Random);
  EXPECT_NE(random.verdict, Verdict::BeatsChance);
  // The counts of draws by matches add up to the draws scored, and chance's
  // expected counts to the same.
  int scored = 0;
  double expected = 0.0;
  for (int m = 0; m <= 6; ++m) {
    scored += random.drawsWithMatches[static_cast<std::size_t>(m)];
    expected += random.chanceDraws[static_cast<std::size_t>(m)];
  }
  EXPECT_EQ(scored, 201);
  EXPECT_NEAR(expected, 201.0, 1e-9);
  EXPECT_NEAR(random.chanceMean, 36.0 / 51, 1e-12);
}

TEST(BacktestTest, FairHistoriesBeatChanceInAboutOneRunInTwentyBeforeAdjustment) {
  // Draws 209..700 run through all three eras; a law that ignored them would
  // push the methods that pick 50 and 51 in the 49 era far below 5 %.
  constexpr int kSeeds = 300;
  int tests = 0;
  int belowLevel = 0;
  int flaggedRuns = 0;
  std::array<int, kAllPickMethods.size()> perMethod{};
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    const std::vector<Draw> draws = fairDraws(700, seed);
    const TimeOfDay randomSeed{0, 0, static_cast<int>(seed % 60), static_cast<int>(seed % 100)};
    const Backtest backtest = runBacktest(draws, {209, 700}, kAllPickMethods, randomSeed);
    bool flagged = false;
    for (std::size_t i = 0; i < backtest.scores.size(); ++i) {
      const MethodScore& score = backtest.scores[i];
      ++tests;
      if (score.pValue <= 0.05) {
        ++belowLevel;
        ++perMethod[i];
      }
      flagged = flagged || score.verdict == Verdict::BeatsChance;
    }
    flaggedRuns += flagged ? 1 : 0;
  }
  const double rate = static_cast<double>(belowLevel) / tests;
  EXPECT_GT(rate, 0.035);
  EXPECT_LT(rate, 0.065);
  for (std::size_t i = 0; i < perMethod.size(); ++i) {
    EXPECT_GE(perMethod[i], 5) << pickMethodName(kAllPickMethods[i]);
    EXPECT_LE(perMethod[i], 30) << pickMethodName(kAllPickMethods[i]);
  }
  // Holm keeps the chance of any method flagged in a run at 5 % or less.
  EXPECT_LE(flaggedRuns, 0.05 * kSeeds + 8);
}

// The methods run together share the laws of chance they have in common;
// each must still get the law it gets alone, to the last bit, across the
// eras where 50 and 51 are not in play and some methods pick them (the
// longest skips do, as neither is ever drawn there).
TEST(BacktestTest, EveryMethodRunTogetherGetsTheLawOfChanceItGetsAlone) {
  const std::vector<Draw> draws = fairDraws(700, 11);
  const BacktestSpan span = backtestSpan(BacktestReach::AllDraws, 700);
  const Backtest together = runBacktest(draws, span, kAllPickMethods, kSeed);
  bool lawsDiffer = false;
  for (PickMethod method : kAllPickMethods) {
    SCOPED_TRACE(pickMethodName(method));
    const MethodScore& shared = scoreOf(together, method);
    // Kept while its score is read: a reference into the temporary would dangle.
    const Backtest aloneRun = runBacktest(draws, span, {&method, 1}, kSeed);
    const MethodScore& alone = aloneRun.scores.front();
    EXPECT_EQ(shared.chanceDraws, alone.chanceDraws);
    EXPECT_EQ(shared.chanceMean, alone.chanceMean);
    EXPECT_EQ(shared.chanceLow, alone.chanceLow);
    EXPECT_EQ(shared.chanceHigh, alone.chanceHigh);
    EXPECT_EQ(shared.pValue, alone.pValue);
    lawsDiffer =
        lawsDiffer || shared.chanceMean != scoreOf(together, PickMethod::SameAgain).chanceMean;
  }
  EXPECT_TRUE(lawsDiffer) << "every method had the same law: the test shows no sharing";
}

TEST(BacktestTest, AHistoryOfTwoYearsOrLessScoresNoDraw) {
  // As the screens see the history up to an earlier draw: 100 and 208 draws.
  for (int count : {100, 208}) {
    const std::vector<Draw> draws = fairDraws(count, 3);
    const Backtest backtest =
        runBacktest(draws, backtestSpan(BacktestReach::TwoYears, count), kAllPickMethods, kSeed);
    ASSERT_EQ(backtest.scores.size(), kAllPickMethods.size());
    for (const MethodScore& score : backtest.scores) {
      EXPECT_EQ(score.draws, 0);
      EXPECT_EQ(score.verdict, Verdict::LikeChance);
    }
  }
}

TEST(BacktestTest, VerdictsSayWhatTheNumbersSay) {
  MethodScore score;
  score.pValue = 0.03;
  score.adjustedPValue = 0.3;
  score.verdict = Verdict::BeatsChanceAlone;
  EXPECT_EQ(verdictText(score, 10),
            "no better than chance: p = 0.0300 alone, 0.300 after adjusting for 10 methods");
  score.pValue = 0.41;
  score.verdict = Verdict::LikeChance;
  EXPECT_EQ(verdictText(score, 10), "no better than chance, p = 0.410");
  score.adjustedPValue = 0.00123;
  score.verdict = Verdict::BeatsChance;
  EXPECT_EQ(verdictText(score, 1), "beats chance, p = 0.00123");
  // Three significant digits, so that a p of 0.0537 never reads as 0.05.
  EXPECT_EQ(pValueText(0.0537), "0.0537");
  EXPECT_EQ(pValueText(0.05), "0.0500");
  EXPECT_EQ(pValueText(2.14e-7), "2.14e-07");
  // The verdict reads the figure as printed: 0.050004 prints 0.0500 and beats
  // chance, 0.05006 prints 0.0501 and does not.
  EXPECT_EQ(printedPValue(0.050004), 0.05);
  EXPECT_EQ(printedPValue(0.05006), 0.0501);
}

}  // namespace
}  // namespace mirrabel
