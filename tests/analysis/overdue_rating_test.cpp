/*
 * Checks overdueRating, which scores each number by how little it was drawn, with recent slices of
 * the two-year table weighing more, and turns the scores into bar heights. One test follows a
 * hand-made table through scores, shift, scale and heights; the other checks only the general
 * rules for heights on a larger history.
 */
#include <gtest/gtest.h>

#include "analysis/OverdueRating.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

// Rows 1..182 (slices 1 to 3) hold 1..6, rows 183..196 (slice 4, 14 rows)
// hold 7 and 9..13, rows 197..208 (slice 5) hold 8 and 14..18; 19..51 are
// never drawn. Shifted, the scores are 0, 2, 1 and 6.
TwoYearTable slicedTable() {
  // 182 + 14 + 12 makes 208 draws, one for each table row, so the order of these lines decides
  // which slice a draw falls in.
  std::vector<Draw> draws(182, Draw{1, 2, 3, 4, 5, 6});
  draws.insert(draws.end(), 14, Draw{7, 9, 10, 11, 12, 13});
  draws.insert(draws.end(), 12, Draw{8, 14, 15, 16, 17, 18});
  return TwoYearTable::build(fixtures::historyOf(draws));
}

TEST(OverdueRatingTest, WeightsTheFiveSlicesByTheirDraws) {
  // A number in every row of slice p loses p points: 1 fills slices 1 to 3 and loses 1 + 2 + 3 =
  // 6, 7 loses 4 and 8 loses 5. Subtracting the lowest score then gives 0, 2 and 1, and 6 for a
  // number never drawn.
  const OverdueRating rating = overdueRating(slicedTable());
  EXPECT_NEAR(rating.unshiftedScore[1], 15.0 / 506 - 6, 1e-12);
  EXPECT_NEAR(rating.unshiftedScore[7], 15.0 / 506 - 4, 1e-12);
  EXPECT_NEAR(rating.unshiftedScore[8], 15.0 / 506 - 5, 1e-12);
  EXPECT_NEAR(rating.unshiftedScore[19], 15.0 / 506, 1e-12);
  EXPECT_NEAR(rating.unshiftedLowest, 15.0 / 506 - 6, 1e-12);
  EXPECT_NEAR(rating.unshiftedHighest, 15.0 / 506, 1e-12);

  EXPECT_EQ(rating.lowest, 0.0);
  EXPECT_NEAR(rating.highest, 6.0, 1e-12);
  EXPECT_NEAR(rating.overdueScore[1], 0.0, 1e-12);
  EXPECT_NEAR(rating.overdueScore[7], 2.0, 1e-12);
  EXPECT_NEAR(rating.overdueScore[8], 1.0, 1e-12);
  EXPECT_EQ(rating.scale, 55);
  EXPECT_EQ(rating.factor, 13.75);

  struct Case {
    int number;
    int height;
  };
  // Score times factor is cut to a whole number and multiplied by 4: for 7, 2 * 13.75 = 27.5 gives
  // 27 and a height of 108.
  const Case cases[] = {{1, 0},  {6, 0},   {7, 108},  {13, 108},
                        {8, 52}, {18, 52}, {19, 328}, {51, 328}};
  for (const Case& c : cases) {
    EXPECT_EQ(rating.barHeight[static_cast<std::size_t>(c.number)], c.height) << c.number;
  }
  EXPECT_DOUBLE_EQ(rating.rating[7], 108.0 / 33);
  EXPECT_EQ(rating.rating[1], 0.0);
}

TEST(OverdueRatingTest, HeightsComeInStepsOfFourUpTo331) {
  // Any table: every height a multiple of 4, the hottest at 0, none above 331.
  const OverdueRating varied = overdueRating(TwoYearTable::build(fixtures::historyOfCount(1014)));
  // Starts above the limit of 331, so the first height replaces it.
  int lowestHeight = 1000;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const int height = varied.barHeight[n];
    EXPECT_EQ(height % 4, 0) << n;
    EXPECT_LE(height, 331) << n;
    lowestHeight = std::min(lowestHeight, height);
  }
  EXPECT_EQ(lowestHeight, 0);
}

}  // namespace
}  // namespace mirrabel
