#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analysis/BettingEvidence.h"
#include "analysis/HistoryEvidence.h"
#include "history/DrawHistory.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

// The literals below were worked out by a separate python3 script from the
// bettors' definitions: each bettor backing rate r at chance p turns 1 into
// r when the event comes and into (1 - r p) / (1 - p) when it does not.

TEST(BettingEvidenceTest, MatchEvidenceBetsOnlyOnMoreMatchesThanChance) {
  // Two draws of a pick of six from 1..51 (mean 36/51): 2 matches, then 0.
  // Each bettor f of 0.025..0.4 grows by 1 + f (2 / (36/51) - 1), then
  // shrinks by 1 - f: the mean 1.2841667, then 1.0510208.
  MatchEvidence evidence(209);
  evidence.add({2, 36.0 / 51.0});
  EXPECT_NEAR(evidence.path().now, 1.2841666666666667, 1e-12);
  evidence.add({0, 36.0 / 51.0});
  EXPECT_NEAR(evidence.path().now, 1.0510208333333333, 1e-12);
  EXPECT_NEAR(evidence.path().largest, 1.2841666666666667, 1e-12);
  EXPECT_EQ(evidence.path().largestAt, 209);
  // A pick that its draw cannot match at all is not bet on.
  const std::vector<MatchDraw> none{{0, 0.0}, {0, 0.0}};
  EXPECT_EQ(matchEvidence(none, 300).now, 1.0);
  EXPECT_EQ(matchEvidence(none, 300).largestAt, 0);
}

TEST(BettingEvidenceTest, NumbersAndPairsOfTheSameDrawEveryTime) {
  // 208 draws of 1..49, each {1, ..., 6}. Number 1 comes every time: half
  // its wealth backs each rate throughout, mean(r^208), the other half the
  // situations, where it came once unseen before (mean of the situation
  // rates, half held back) and 207 times right after coming; 7..49 miss
  // every time; 50 and 51 cannot be drawn and keep their 1.
  const DrawHistory history = fixtures::historyOf(std::vector<Draw>(208, {1, 2, 3, 4, 5, 6}));
  const HistoryEvidence e = historyEvidence(history);
  const double came = 2.8238087192366438e+97;
  const double missed = 40925974.935571514;
  EXPECT_NEAR(e.numbers[1].now / came, 1.0, 1e-9);
  EXPECT_NEAR(e.numbers[7].now / missed, 1.0, 1e-9);
  EXPECT_EQ(e.numbers[50].now, 1.0);
  EXPECT_EQ(e.numbers[1].largestAt, 208);
  EXPECT_NEAR(e.numberFamily.path.now / ((6 * came + 43 * missed + 2) / 51), 1.0, 1e-9);
  // The 15 pairs of 1..6 came every time (chance 30 / (49 48)), the other
  // 1161 pairs of 1..49 never, the 99 with 50 or 51 are not bet on.
  const double pairCame = 5.142201741628769e+61;
  const double pairMissed = 1.360089270274759;
  EXPECT_NEAR(e.pairs[0].path.now / pairCame, 1.0, 1e-9);    // 1 and 2
  EXPECT_NEAR(e.pairs[6].path.now / pairMissed, 1.0, 1e-9);  // 1 and 8
  EXPECT_NEAR(e.pairFamily.path.now / 6.0496491077985515e+59, 1.0, 1e-9);
  ASSERT_EQ(e.pairFamily.byDraw.size(), 208u);
  EXPECT_EQ(e.pairFamily.byDraw.back(), e.pairFamily.path.now);

  // Named: the six that came and the 43 that did not; no pair, since every
  // pair holds a number named on its own.
  EXPECT_EQ(namedNumbers(e).size(), 49u);
  EXPECT_TRUE(namedPairs(e).empty());
}

TEST(BettingEvidenceTest, TheShippedDrawsAgreeWithASeparateReckoning) {
  // python3 over the exported draws, every bettor carried draw by draw
  // without the program's shortcuts: the numbers end at 0.29494806660862943
  // (largest 1.3070291124950295 after draw 45), the pairs at
  // 0.9236336672834569, their largest member 21 and 44 at 122.35210134064701.
  const HistoryEvidence e = historyEvidence(shippedDrawHistory());
  EXPECT_NEAR(e.numberFamily.path.now, 0.29494806660862943, 1e-12);
  EXPECT_NEAR(e.numberFamily.path.largest, 1.3070291124950295, 1e-12);
  EXPECT_EQ(e.numberFamily.path.largestAt, 45);
  EXPECT_NEAR(e.pairFamily.path.now, 0.9236336672834569, 1e-12);
  const PairEvidence& most = *std::max_element(
      e.pairs.begin(), e.pairs.end(),
      [](const PairEvidence& a, const PairEvidence& b) { return a.path.largest < b.path.largest; });
  EXPECT_EQ(most.first, 21);
  EXPECT_EQ(most.second, 44);
  EXPECT_NEAR(most.path.largest, 122.35210134064701, 1e-9);
}

TEST(BettingEvidenceTest, EvidenceNowOfCountedMatchesIsThePathsEnd) {
  // Three draws of no match, two of one and one of three at the mean of a
  // draw from 1..51 (36/51), and two of two matches from 1..49 (36/49): the
  // mean over the five fractions f of the product of 1 + f (m / mean - 1),
  // worked out apart, and the end of the path of the same draws in any order.
  const double mean51 = 36.0 / 51;
  const double mean49 = 36.0 / 49;
  const std::vector<MatchesAtMean> counted{{mean51, {3, 2, 0, 1, 0, 0, 0}},
                                           {mean49, {0, 0, 2, 0, 0, 0, 0}}};
  EXPECT_NEAR(matchEvidenceNow(counted), 1.4998908102994442, 1e-13);
  const std::vector<MatchDraw> drawn{{1, mean51}, {0, mean51}, {2, mean49}, {3, mean51},
                                     {0, mean51}, {2, mean49}, {1, mean51}, {0, mean51}};
  EXPECT_NEAR(matchEvidence(drawn, 1).now, 1.4998908102994442, 1e-13);
  EXPECT_EQ(matchEvidenceNow({}), 1.0);
}

}  // namespace
}  // namespace mirrabel
