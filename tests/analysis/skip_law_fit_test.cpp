#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <span>

#include "analysis/ChiSquareDraws.h"
#include "analysis/FairDraws.h"
#include "analysis/SkipLawFit.h"
#include "analysis/SkipPlacements.h"

namespace mirrabel {
namespace {

EraDrawings fromSkips(int draws, std::initializer_list<int> skips) {
  EraDrawings era{draws, {0}};
  for (int s : skips) era.at.push_back(era.at.back() + s + 1);
  return era;
}

// 41 drawings in 90 draws, their skips 21 of 0, 3 of 1 and 16 of 2 or more:
// in 90 draws no fewer drawings make three bins (0, 1, 2 or more).
// Their law given the count is known exactly: python3 with exact fractions
// gives each count of the bins (a, b, c) 40!/(a! b! c!) C(50 - b - c, c + 1)
// of the C(90, 41) placements.
const EraDrawings kSmall =
    fromSkips(90, {3, 0, 0, 3, 0, 1, 3, 0, 0, 3, 2, 0, 3, 0, 0, 3, 0, 1, 3, 0,
                   0, 3, 0, 2, 3, 0, 0, 3, 0, 1, 3, 0, 0, 3, 0, 3, 0, 3, 0, 0});

TEST(SkipLawFitTest, FairPlacementsFollowTheExactLawOfTheSkipsGivenTheCount) {
  const SkipLawFit fit = skipLawFit(std::span(&kSmall, 1));
  ASSERT_EQ(fit.bins.size(), 3u);
  // 40 skips times the law's 41/90, 1862/8811 and the rest.
  const double expected[] = {18.22222222222222, 10.032459425717853, 11.745318352059925};
  for (std::size_t b = 0; b < 3; ++b) EXPECT_NEAR(fit.bins[b].expected, expected[b], 1e-12);

  // 200,000 placements from seed 7 against the enumeration: the chi-square's
  // mean (variance 2.1868) and its tails at three of its values, the next
  // value below each at least 0.008 away. Within 4 standard errors.
  constexpr int kTries = 200000;
  const double from[] = {3.33240262568442, 6.894225983076157, 11.137475111996018};
  const double tail[] = {0.09880773345002214, 0.010190015900107633, 0.0010335527057676024};
  SkipPlacements placements(kSmall.draws, 41, fit.bins);
  FairDraws fair(7);
  double sum = 0.0;
  int beyond[3] = {};
  for (int i = 0; i < kTries; ++i) {
    const double chiSquare = placements.chiSquare(fair);
    sum += chiSquare;
    for (std::size_t t = 0; t < 3; ++t) beyond[t] += chiSquare >= from[t] - 1e-9 ? 1 : 0;
  }
  EXPECT_NEAR(sum / kTries, 1.3219770349758726, 4 * std::sqrt(2.1868312383436206 / kTries));
  for (std::size_t t = 0; t < 3; ++t) {
    EXPECT_NEAR(beyond[t] / double(kTries), tail[t],
                4 * std::sqrt(tail[t] * (1 - tail[t]) / kTries))
        << t;
  }
}

TEST(SkipLawFitTest, PIsTheShareOfFairPlacementsThatFitAsBadly) {
  // kSmall fits with chi-square 6.894, which 0.010190 of all placements
  // reach (the enumeration above). Placements stop at the 20th as bad, so p
  // is 20 over the placements made, within a factor 2 of the exact share all
  // but once in 200.
  const SkipLawFit fit = skipLawFit(std::span(&kSmall, 1));
  EXPECT_NEAR(fit.chiSquare, 6.894225983076157, 1e-12);
  ASSERT_GT(fit.placements, 0);
  ASSERT_LT(fit.placements, SkipLawFit::kMostPlacements);
  EXPECT_DOUBLE_EQ(fit.p * fit.placements, SkipLawFit::kEnoughAsBad);
  EXPECT_GT(fit.p, 0.010190015900107633 / 2);
  EXPECT_LT(fit.p, 0.010190015900107633 * 2);

  // 7 in every ninth draw of 1..51: 58 skips, all 8 long, where a fair game
  // with that count spreads them. No placement fits as badly: p is the
  // least that placements give, 1/10001.
  EraDrawings regular{530, {}};
  for (int k = 0; k < 530; k += 9) regular.at.push_back(k);
  const SkipLawFit departs = skipLawFit(std::span(&regular, 1));
  EXPECT_EQ(departs.skips, 58);
  EXPECT_EQ(departs.placements, SkipLawFit::kMostPlacements);
  EXPECT_DOUBLE_EQ(departs.p, 1.0 / 10001);
  // Every bin expects at least 10, and together the skips' number.
  double expected = 0.0;
  for (const SkipBin& bin : departs.bins) {
    EXPECT_GE(bin.expected, SkipLawFit::kLeastExpected);
    expected += bin.expected;
  }
  EXPECT_NEAR(expected, 58.0, 1e-9);

  // 25 drawings leave 24 skips, too few for three bins of 10.
  EraDrawings few{208, {}};
  for (int k = 0; k < 200; k += 8) few.at.push_back(k);
  EXPECT_FALSE(skipLawFit(std::span(&few, 1)).defined());
}

TEST(SkipLawFitTest, AnEraOfManySkipsAddsTheChiSquareLawOfItsBins) {
  // 121 drawings in 1000 draws where x -> (1103515245 x + 12345) mod 2^31
  // from 2027 first puts them ((x >> 8) mod 1000): 120 skips, more than are
  // placed. A separate python3 script (the skip law, bins of 10 expected,
  // the degrees their count and the skips' total leave) gives 9 bins on
  // 7.1395 df, chi-square 5.6728, and the chi-square law's tail 0.594027.
  std::set<int> chosen;
  for (std::uint64_t x = 2027; chosen.size() < 121;) {
    x = (x * 1103515245 + 12345) % (std::uint64_t{1} << 31);
    chosen.insert(static_cast<int>((x >> 8) % 1000));
  }
  const EraDrawings big{1000, {chosen.begin(), chosen.end()}};
  const SkipLawFit alone = skipLawFit(std::span(&big, 1));
  EXPECT_EQ(alone.bins.size(), 9u);
  EXPECT_NEAR(alone.degrees, 7.139547925324472, 1e-9);
  EXPECT_NEAR(alone.chiSquare, 5.672755251011567, 1e-9);
  EXPECT_EQ(alone.placements, 0);
  EXPECT_NEAR(alone.p, 0.59402680441080797, 1e-9);

  // With kSmall's era before it, p = P(X + Y >= 6.894 + 5.673), X of
  // kSmall's exact law and Y of the chi-square law on 7.1395 df: 0.149171
  // (mpmath); found by placements within a factor 2.
  const EraDrawings both[] = {kSmall, big};
  const SkipLawFit fit = skipLawFit(both);
  EXPECT_NEAR(fit.chiSquare, 6.894225983076157 + 5.672755251011567, 1e-9);
  EXPECT_GT(fit.placements, 0);
  EXPECT_GT(fit.p, 0.14917064251887198 / 2);
  EXPECT_LT(fit.p, 0.14917064251887198 * 2);
}

TEST(ChiSquareDrawsTest, DrawsFollowTheChiSquareLaw) {
  // 200,000 draws from seed 11 for each: their mean (the degrees) and the
  // share beyond a point against its tail, from mpmath's regularized gamma
  // (0.05 exactly at the 1- and 2-degree points), within 4 standard errors.
  struct Case {
    double degrees;
    double from;
    double tail;
  };
  const Case cases[] = {{0.6, 2.0, 0.084325843758891234},
                        {1.0, 3.841458820694124, 0.05},
                        {2.0, 5.991464547107979, 0.05},
                        {4.7, 12.0, 0.028629628413332254},
                        {39.0, 60.0, 0.016922148663836035}};
  constexpr int kDraws = 200000;
  for (const Case& c : cases) {
    FairDraws fair(11);
    double sum = 0.0;
    int beyond = 0;
    for (int i = 0; i < kDraws; ++i) {
      const double x = chiSquareDraw(fair, c.degrees);
      sum += x;
      beyond += x >= c.from ? 1 : 0;
    }
    EXPECT_NEAR(sum / kDraws, c.degrees, 4 * std::sqrt(2 * c.degrees / kDraws)) << c.degrees;
    EXPECT_NEAR(beyond / double(kDraws), c.tail, 4 * std::sqrt(c.tail * (1 - c.tail) / kDraws))
        << c.degrees;
  }
}

}  // namespace
}  // namespace mirrabel
