#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/TicketChance.h"
#include "analysis/TotalMatchesLaws.h"

namespace mirrabel {
namespace {

TicketMatches matchesWithTotal(int total) {
  TicketMatches matches;
  matches.total = total;
  return matches;
}

TicketChance chanceOf(int total, std::vector<DrawLawCount> laws) {
  const std::vector<TicketMatches> matches{matchesWithTotal(total)};
  const std::vector<std::vector<DrawLawCount>> lists{std::move(laws)};
  return ticketsChance(matches, lists).front();
}

// The literals below were worked out with exact fractions: the hypergeometric
// law C(6, m) C(N - 6, 6 - m) / C(N, 6) of each era, convolved over the draws.
TEST(TicketChanceTest, TwoYearsOfDrawsFromFiftyOne) {
  const TicketChance chance = chanceOf(150, {{51, 6, 208}});
  // 208 C(6, m) C(45, 6 - m) / C(51, 6).
  const double expected[] = {94.07125366335248,     84.66412829701723,   25.8122342368955,
                             3.2777440300819682,    0.17150986203917273, 0.003118361127984959,
                             1.1549485659203551e-05};
  const CountBand bands[] = {{80, 108}, {71, 99}, {17, 35}, {0, 7}, {0, 1}, {0, 0}, {0, 0}};
  for (std::size_t m = 0; m <= 6; ++m) {
    EXPECT_NEAR(chance.expectedDraws[m], expected[m], 1e-12 * expected[m]) << m;
    EXPECT_EQ(chance.drawBands[m].low, bands[m].low) << m;
    EXPECT_EQ(chance.drawBands[m].high, bands[m].high) << m;
  }
  EXPECT_NEAR(chance.expectedTotal, 208 * 36.0 / 51, 1e-9);
}

TEST(TicketChanceTest, DrawsOfTwoErasEachByTheirOwnLaw) {
  // Draws 330..340: eight drawn from 1..49, three from 1..53.
  const TicketChance chance = chanceOf(15, {{49, 6, 8}, {53, 6, 3}});
  const double expected[] = {572204993281.0 / 116994597720, 615157032801.0 / 136493697340,
                             76908497135.0 / 54597478936,   7517318405.0 / 40948109202,
                             538761099.0 / 54597478936,     25176253.0 / 136493697340,
                             575539.0 / 818962184040};
  const CountBand bands[] = {{2, 8}, {1, 8}, {0, 4}, {0, 1}, {0, 0}, {0, 0}, {0, 0}};
  for (std::size_t m = 0; m <= 6; ++m) {
    EXPECT_NEAR(chance.expectedDraws[m], expected[m], 1e-12 * expected[m]) << m;
    EXPECT_EQ(chance.drawBands[m].low, bands[m].low) << m;
    EXPECT_EQ(chance.drawBands[m].high, bands[m].high) << m;
  }
  EXPECT_NEAR(chance.expectedTotal, 20556.0 / 2597, 1e-12);
  EXPECT_EQ(chance.totalBand.low, 3);
  EXPECT_EQ(chance.totalBand.high, 13);
  // P(S >= 15), the exact fraction's first digits.
  EXPECT_NEAR(chance.pValue, 0.006863715077461082, 1e-14);
}

TEST(TicketChanceTest, TotalOfTwoDrawsIsTheBacktestsLiteral) {
  const TicketChance chance = chanceOf(3, {{51, 6, 2}});
  EXPECT_NEAR(chance.pValue, 855144841.0 / 5725948900, 1e-14);
  EXPECT_EQ(chance.totalBand.low, 0);
  EXPECT_EQ(chance.totalBand.high, 4);
  EXPECT_EQ(chanceOf(0, {{51, 6, 2}}).pValue, 1.0);
  // No draw played: nothing but a total of 0 can come.
  const TicketChance none = chanceOf(0, {});
  EXPECT_EQ(none.pValue, 1.0);
  EXPECT_EQ(none.expectedTotal, 0.0);
  EXPECT_EQ(none.drawBands[0].high, 0);
}

TEST(TicketChanceTest, ABookSharesItsLawsAndGetsWhatEachTicketAloneGets) {
  // Tickets over long spans of every era mix, more than enough to share.
  std::vector<std::vector<DrawLawCount>> book;
  for (int k = 0; k < 12; ++k) {
    const int newer = 37 + 613 * k;  // 37 .. 6780 draws from 1..51
    if (k % 3 == 0) {
      book.push_back({{49, 6, 20 + k}, {53, 6, 147}, {51, 6, newer}});
    } else {
      book.push_back({{51, 6, newer}});
    }
  }
  const std::vector<SplitSumLaw> shared = totalMatchesLaws(book);
  for (std::size_t t = 0; t < book.size(); ++t) {
    SCOPED_TRACE(t);
    const std::vector<std::vector<DrawLawCount>> one{book[t]};
    const SplitSumLaw alone = totalMatchesLaws(one).front();
    EXPECT_NEAR(shared[t].mean(), alone.mean(), 1e-9 * alone.mean());
    for (double q : {0.001, 0.025, 0.5, 0.975, 0.999}) {
      EXPECT_EQ(shared[t].quantile(q), alone.quantile(q)) << q;
    }
    // Tails far out: six spreads above the mean, where p is about 1e-9.
    for (int above : {0, 2, 6}) {
      const int s = alone.quantile(0.5) + above * static_cast<int>(std::sqrt(alone.mean()));
      const double p = alone.atLeast(s);
      EXPECT_NEAR(shared[t].atLeast(s), p, 1e-9 * p) << s;
    }
  }
}

}  // namespace
}  // namespace mirrabel
