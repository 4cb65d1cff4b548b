#include <gtest/gtest.h>

#include <vector>

#include "analysis/MatchSumLaw.h"

namespace mirrabel {
namespace {

// C(6, m) C(45, 6 - m) for m = 0..6, of C(51, 6) = 18009460 sixes.
constexpr double kSixes = 18009460.0;
constexpr double kWays[] = {8145060, 7330554, 2234925, 283800, 14850, 270, 1};

// The shared hypergeometric law goes through log-gamma: right to about 1e-14
// of each value.
void expectClose(double actual, double expected) {
  EXPECT_NEAR(actual, expected, 1e-12 * expected);
}

TEST(MatchSumLawTest, OneDrawIsHypergeometric) {
  const auto law = drawMatchLaw(51, 6);
  for (int m = 0; m <= 6; ++m) expectClose(law[static_cast<std::size_t>(m)], kWays[m] / kSixes);

  // Two of the six cannot be drawn in the 49 era: C(4, m) C(45, 6 - m) / C(49, 6).
  const auto era49 = drawMatchLaw(49, 4);
  expectClose(era49[0], 8145060.0 / 13983816);
  expectClose(era49[4], 990.0 / 13983816);
  EXPECT_EQ(era49[5], 0.0);
  EXPECT_EQ(era49[6], 0.0);
}

TEST(MatchSumLawTest, TailsOfSmallSumsMatchTheirCountsInWholeNumbers) {
  // Two draws: the pairs (m1, m2) with m1 + m2 <= 2 are
  // c0^2 + 2 c0 c1 + 2 c0 c2 + c1^2 of the 18009460^2 pairs of sixes (c_m
  // the ways above), so P(S >= 3) = 855144841 / 5725948900, reduced by hand
  // from the whole numbers.
  const std::vector<DrawLawCount> two{{51, 6, 2}};
  const MatchSumLaw sumOfTwo(two);
  expectClose(sumOfTwo.atLeast(3), 855144841.0 / 5725948900);
  EXPECT_EQ(sumOfTwo.atLeast(0), 1.0);
  expectClose(sumOfTwo.at(12), 1.0 / (kSixes * kSixes));
  EXPECT_EQ(sumOfTwo.atLeast(13), 0.0);

  // A 49-era draw with four numbers in play and a 51-era draw: the pairs
  // with m1 + m2 >= 2 summed over the exact fractions give
  // 1329405827 / 3893645252.
  const std::vector<DrawLawCount> mixed{{49, 4, 1}, {51, 6, 1}};
  expectClose(MatchSumLaw(mixed).atLeast(2), 1329405827.0 / 3893645252);
}

TEST(MatchSumLawTest, ManyDrawsKeepTheirMeanAndSpread) {
  // 806 draws: mean 806 * 36/51, variance 806 * 6 (6/51)(45/51)(45/50).
  const std::vector<DrawLawCount> span{{51, 6, 806}};
  const MatchSumLaw law(span);
  EXPECT_NEAR(law.mean(), 806 * 36.0 / 51, 1e-9);
  EXPECT_NEAR(law.standardDeviation() * law.standardDeviation(),
              806 * 6 * (6.0 / 51) * (45.0 / 51) * (45.0 / 50), 1e-9);
  double total = 0.0;
  for (int s = 0; s <= 6 * 806; ++s) total += law.at(s);
  EXPECT_NEAR(total, 1.0, 1e-12);
  // Mean 568.9, spread 21.3: the median and the 5 % point lie where the
  // normal law puts them to within a total or two.
  EXPECT_NEAR(law.quantile(0.5), 569, 1);
  EXPECT_NEAR(law.criticalValue(0.05), 569 + 1.645 * 21.26, 2);
  EXPECT_LE(law.atLeast(law.criticalValue(0.05)), 0.05);
  EXPECT_GT(law.atLeast(law.criticalValue(0.05) - 1), 0.05);
}

TEST(MatchSumLawTest, LongSpansBuiltInOnePassAgreeWithSquaring) {
  // From kRecurrenceFrom draws on the law is built by the recurrence of a
  // polynomial's powers; below, by squaring. 2,000 and 30,000 draws against
  // laws made by squaring alone, joined by convolution.
  const TotalsLaw half = drawLawPower({51, 6, 1000});
  const TotalsLaw byRecurrence = drawLawPower({51, 6, 2000});
  const TotalsLaw bySquaring = convolved(half, half);
  ASSERT_EQ(byRecurrence.lowest, bySquaring.lowest);
  ASSERT_EQ(byRecurrence.p.size(), bySquaring.p.size());
  // Squaring leaves out the negligible ends of every square it makes, which
  // moves the farthest totals by a few parts in 1e8; up to 1e-30, the
  // smallest tail shown, the two agree to 1e-10 of each value.
  for (std::size_t i = 0; i < bySquaring.p.size(); ++i) {
    if (bySquaring.p[i] < MatchSumLaw::kSmallestTail) continue;
    EXPECT_NEAR(byRecurrence.p[i], bySquaring.p[i], 1e-10 * bySquaring.p[i]) << i;
  }
  // 30,000 draws: mean 30000 * 36/51, variance 30000 * 6 (6/51)(45/51)(45/50).
  const std::vector<DrawLawCount> span{{51, 6, 30000}};
  const MatchSumLaw law(span);
  EXPECT_NEAR(law.mean(), 30000 * 36.0 / 51, 1e-9);
  double mean = 0.0;
  double square = 0.0;
  const TotalsLaw power = drawLawPower({51, 6, 30000});
  for (std::size_t i = 0; i < power.p.size(); ++i) {
    const double s = power.lowest + static_cast<double>(i);
    mean += s * power.p[i];
    square += s * s * power.p[i];
  }
  EXPECT_NEAR(mean, 30000 * 36.0 / 51, 1e-7);
  EXPECT_NEAR(square - mean * mean, 30000 * 6 * (6.0 / 51) * (45.0 / 51) * (45.0 / 50), 1e-5);
  // A 49-era law with only four numbers in play has no totals of 5 and 6 a
  // draw: the recurrence stops at its highest class.
  const TotalsLaw four = drawLawPower({49, 4, 1500});
  double total = 0.0;
  for (double p : four.p) total += p;
  EXPECT_NEAR(total, 1.0, 1e-12);
}

}  // namespace
}  // namespace mirrabel
