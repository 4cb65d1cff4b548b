#include <gtest/gtest.h>

#include <vector>

#include "analysis/BinomialQuantiles.h"
#include "analysis/ExactLaws.h"

namespace mirrabel {
namespace {

TEST(BinomialQuantilesTest, WalkGivesEveryQuantileOfTheSumsOverTheLaw) {
  // Against binomialQuantile, which sums each law afresh: the match classes
  // of one draw from 1..51 (C(6, m) C(45, 6 - m) / C(51, 6)), counts from 1
  // draw to 20,000, both tails of the 95 % band and two farther ones.
  const std::vector<int> trials{1, 2, 3, 7, 50, 208, 209, 1000, 4321, 20000};
  const double classes[] = {8145060.0 / 18009460, 7330554.0 / 18009460, 2234925.0 / 18009460,
                            283800.0 / 18009460,  14850.0 / 18009460,   270.0 / 18009460,
                            1.0 / 18009460};
  for (double p : classes) {
    for (double q : {0.001, 0.025, 0.975, 0.999}) {
      const std::vector<int> walked = binomialQuantiles(trials, p, q);
      for (std::size_t i = 0; i < trials.size(); ++i) {
        EXPECT_EQ(walked[i], binomialQuantile(trials[i], p, q))
            << "n " << trials[i] << " p " << p << " q " << q;
      }
    }
  }
  // Worked out with exact fractions: 208 draws, three matches (p = 283800 /
  // 18009460): the band 0..7.
  const std::vector<int> twoYears{208};
  EXPECT_EQ(binomialQuantiles(twoYears, 283800.0 / 18009460, 0.025).front(), 0);
  EXPECT_EQ(binomialQuantiles(twoYears, 283800.0 / 18009460, 0.975).front(), 7);
  // A class that cannot come, and one that always does.
  EXPECT_EQ(binomialQuantiles(twoYears, 0.0, 0.975).front(), 0);
  EXPECT_EQ(binomialQuantiles(twoYears, 1.0, 0.025).front(), 208);
}

}  // namespace
}  // namespace mirrabel
