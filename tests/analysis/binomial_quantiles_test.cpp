#include <gtest/gtest.h>

#include <vector>

#include "analysis/BinomialQuantiles.h"

namespace mirrabel {
namespace {

TEST(BinomialQuantilesTest, WalkGivesEveryBandOfTheSumsOverTheLaw) {
  // Against binomialQuantile, which sums each law afresh: the match classes
  // of one draw from 1..51 (C(6, m) C(45, 6 - m) / C(51, 6)), counts from 1
  // draw to 20,000, the 95 % band and a wider one.
  const std::vector<int> trials{1, 2, 3, 7, 50, 208, 209, 1000, 4321, 20000};
  const std::vector<double> classes{
      8145060.0 / 18009460, 7330554.0 / 18009460, 2234925.0 / 18009460, 283800.0 / 18009460,
      14850.0 / 18009460,   270.0 / 18009460,     1.0 / 18009460};
  for (double alpha : {0.05, 0.002}) {
    const std::vector<std::vector<CountBand>> bands = binomialBands(trials, classes, alpha);
    for (std::size_t c = 0; c < classes.size(); ++c) {
      for (std::size_t i = 0; i < trials.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "n " << trials[i] << " class " << c << " alpha " << alpha);
        EXPECT_EQ(bands[c][i].low, binomialQuantile(trials[i], classes[c], alpha / 2));
        EXPECT_EQ(bands[c][i].high, binomialQuantile(trials[i], classes[c], 1 - alpha / 2));
      }
    }
  }
  // Worked out with exact fractions: 208 draws, three matches (p = 283800 /
  // 18009460): the band 0..7. A class that cannot come, and one that always does.
  const std::vector<int> twoYears{208};
  const std::vector<std::vector<CountBand>> few =
      binomialBands(twoYears, std::vector<double>{283800.0 / 18009460, 0.0, 1.0}, 0.05);
  EXPECT_EQ(few[0][0].low, 0);
  EXPECT_EQ(few[0][0].high, 7);
  EXPECT_EQ(few[1][0].high, 0);
  EXPECT_EQ(few[2][0].low, 208);
}

}  // namespace
}  // namespace mirrabel
