#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "analysis/ExactLaws.h"
#include "analysis/FairDraws.h"
#include "analysis/HolmAdjustment.h"

namespace mirrabel {
namespace {

constexpr double kOneNumber = 6.0 / 51.0;

// The quantiles were found with python3's exact fractions: the smallest k whose
// summed pmf C(n, j) p^j (1 - p)^(n - j), j = 0..k, reaches q.
TEST(ExactLawsTest, BinomialBandsOfOneNumberAndOfAllFiftyOne) {
  struct Case {
    int n;
    double alpha;
    int low;
    int high;
  };
  const Case cases[] = {
      {208, 0.05, 16, 34},   {208, 0.05 / 51, 11, 41}, {12, 0.05, 0, 4},
      {12, 0.05 / 51, 0, 6}, {1014, 0.05, 100, 140},   {1014, 0.05 / 51, 87, 154},
  };
  for (const Case& c : cases) {
    const CountBand band = binomialBand(c.n, kOneNumber, c.alpha);
    EXPECT_EQ(band.low, c.low) << c.n << " " << c.alpha;
    EXPECT_EQ(band.high, c.high) << c.n << " " << c.alpha;
  }
}

TEST(ExactLawsTest, BinomialPmfTailsAndTwoSidedPValues) {
  // By hand: P(X = 0) for n = 12 is (45/51)^12; the rest from python3's exact
  // fractions.
  EXPECT_NEAR(binomialPmf(12, 0, kOneNumber), 0.2226938, 1e-7);
  EXPECT_NEAR(binomialCdf(208, 15, kOneNumber), 0.021525926399676373, 1e-13);
  EXPECT_NEAR(binomialCdf(12, 1, kOneNumber), 0.5790037814546933, 1e-13);
  EXPECT_NEAR(binomialUpperTail(12, 2, kOneNumber), 1.0 - 0.5790037814546933, 1e-13);
  EXPECT_DOUBLE_EQ(binomialCdf(12, 12, kOneNumber), 1.0);
  EXPECT_DOUBLE_EQ(binomialUpperTail(12, 0, kOneNumber), 1.0);
  EXPECT_EQ(binomialPmf(12, 13, kOneNumber), 0.0);

  struct Case {
    int n;
    int k;
    double p;
  };
  const Case cases[] = {{208, 35, 0.030583180337203263},
                        {208, 12, 0.004949437229781927},
                        {12, 0, 0.3823959664483272},
                        {12, 4, 0.04357153137483999},
                        {208, 24, 1.0}};
  for (const Case& c : cases)
    EXPECT_NEAR(binomialTwoSidedP(c.n, c.k, kOneNumber), c.p, 1e-12) << c.n << " " << c.k;
}

TEST(ExactLawsTest, FarTailsKeepTheirPrecision) {
  // A number drawn in every third of 1014 draws, far beyond a double's epsilon
  // of 1: the tail summed in python3's exact fractions is 9.411397051398109e-73,
  // and no count below the mode is as unlikely.
  const double tail = 9.411397051398109e-73;
  EXPECT_NEAR(binomialUpperTail(1014, 338, kOneNumber), tail, tail * 1e-9);
  EXPECT_NEAR(binomialTwoSidedP(1014, 338, kOneNumber), tail, tail * 1e-9);
}

TEST(ExactLawsTest, HypergeometricPmf) {
  // By hand: three of the six drawn among six picked is C(6,3) C(45,3) / C(51,6)
  // = 14190 / 900473.
  EXPECT_NEAR(hypergeometricPmf(51, 6, 6, 3), 14190.0 / 900473.0, 1e-15);
  EXPECT_NEAR(hypergeometricPmf(51, 6, 6, 6), 1.0 / 18009460.0, 1e-20);
  EXPECT_EQ(hypergeometricPmf(51, 6, 6, 7), 0.0);
  double total = 0.0;
  for (int k = 0; k <= 6; ++k) total += hypergeometricPmf(51, 6, 6, k);
  EXPECT_NEAR(total, 1.0, 1e-13);
}

TEST(ExactLawsTest, ChiSquareUpperTail) {
  // 67.505, 18.307 and 3.841 are the published 5 % points of 50, 10 and 1
  // degrees of freedom; for even degrees 2k the tail is exp(-x/2) times the
  // sum of (x/2)^i / i! for i < k, evaluated for the other rows in python3.
  struct Case {
    double x;
    double degrees;
    double tail;
    double tolerance;
  };
  const Case cases[] = {
      {67.505, 50, 0.04999836447054818, 1e-12},
      {18.307, 10, 0.05, 1e-4},
      {3.841, 1, 0.05, 1e-4},
      {45.0, 50, 0.6737931127530087, 1e-12},
      {80.0, 50, 0.004482656565573204, 1e-13},
      {200.0, 50, 7.857610724654744e-20, 1e-30},
      {3.0, 4, 0.5578254003710745, 1e-13},
      {0.0, 50, 1.0, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(chiSquareUpperTail(c.x, c.degrees), c.tail, c.tolerance) << c.x << " " << c.degrees;
}

TEST(ExactLawsTest, RunsTwoSidedP) {
  // Every one of the C(12, 5) = 792 orders of 5 hits and 7 misses enumerated
  // in python3: 2 runs in 2 orders, 3 in 10, ..., 11 in 6.
  EXPECT_NEAR(runsTwoSidedP(5, 7, 2), 0.0025252525252525255, 1e-14);
  EXPECT_NEAR(runsTwoSidedP(5, 7, 3), 0.022727272727272728, 1e-14);
  EXPECT_NEAR(runsTwoSidedP(5, 7, 7), 1.0, 1e-14);
  EXPECT_NEAR(runsTwoSidedP(5, 7, 10), 0.06060606060606061, 1e-14);
  EXPECT_EQ(runsTwoSidedP(0, 7, 1), 1.0);
}

TEST(ExactLawsTest, HolmAdjustment) {
  // By hand: sorted 0.005, 0.01, 0.03, 0.04 times 4, 3, 2, 1 are 0.02, 0.03,
  // 0.06, 0.04, and each is raised to the largest before it.
  const std::array<double, 4> p{0.01, 0.04, 0.03, 0.005};
  const std::vector<double> adjusted = holmAdjusted(p);
  const std::array<double, 4> expected{0.03, 0.06, 0.06, 0.02};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(adjusted[i], expected[i], 1e-15) << i;
  const std::array<double, 2> large{0.6, 0.7};
  EXPECT_EQ(holmAdjusted(large), (std::vector<double>{1.0, 1.0}));
}

TEST(FairDrawsTest, SixDistinctNumbersEachDrawnAboutEquallyOftenAndRepeatable) {
  FairDraws a(7);
  FairDraws b(7);
  NumberArray<int> counts{};
  constexpr int kDraws = 51000;
  for (int i = 0; i < kDraws; ++i) {
    Draw draw = a.next();
    ASSERT_EQ(draw, b.next());
    for (Number n : draw) {
      ASSERT_GE(n, 1);
      ASSERT_LE(n, 51);
      ++counts[n];
    }
    std::sort(draw.begin(), draw.end());
    ASSERT_EQ(std::adjacent_find(draw.begin(), draw.end()), draw.end());
  }
  // Each count is binomial(51000, 6/51): mean 6000, sd 72.8; 6 sd either way.
  for (int n = 1; n <= 51; ++n) EXPECT_NEAR(counts[n], 6000, 440) << n;
  EXPECT_NE(FairDraws(7).next(), FairDraws(8).next());
}

}  // namespace
}  // namespace mirrabel
