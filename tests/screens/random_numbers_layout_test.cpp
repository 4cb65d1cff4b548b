/*
 * Pins the coordinates of a random number's box, its digits and the blocks that form them, without
 * drawing anything.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screens/RandomNumbersLayout.h"

namespace mirrabel {
namespace {

TEST(RandomNumbersLayout, PositionsOfTheBoxesAndDigits) {
  struct Case {
    int position;
    int value;
    Rect box;
    std::vector<int> digitX;
  };
  // Boxes start 100 pixels apart but are 122 wide, so neighbouring columns overlap. Digits sit 29
  // and 72 pixels from the box's left edge; a single digit takes the second place.
  const Case cases[] = {
      {1, 3, {8, 10, 130, 180}, {80}},
      {2, 9, {108, 208, 230, 378}, {180}},
      {3, 10, {208, 10, 330, 180}, {237, 280}},
      {6, 51, {508, 208, 630, 378}, {537, 580}},
  };
  for (const Case& c : cases) {
    const RandomNumberBox layout = randomNumberBox(c.position, c.value);
    EXPECT_EQ(layout.box, c.box) << c.value;
    EXPECT_EQ(layout.digitX, c.digitX) << c.value;
  }
}

TEST(RandomNumbersLayout, BlocksOfADigitFollowItsGlyph) {
  // 7 at the top left: rows "###", "..#", "..#", ".#.", ".#.", "#..", "#..".
  const RandomNumberBox seven = randomNumberBox(1, 7);
  // Blocks run row by row, left to right. They are 20 high but rows are 19 apart (28, 47, 66), so
  // each row overlaps the next by one pixel.
  const std::vector<Rect> expected{{77, 28, 87, 48},   {87, 28, 97, 48},   {97, 28, 107, 48},
                                   {97, 47, 107, 67},  {97, 66, 107, 86},  {87, 85, 97, 105},
                                   {87, 104, 97, 124}, {77, 123, 87, 143}, {77, 142, 87, 162}};
  EXPECT_EQ(seven.blocks, expected);

  // 18 in the bottom row: one block per on-cell of 1 (7) and of 8 (17).
  const RandomNumberBox eighteen = randomNumberBox(4, 18);
  EXPECT_EQ(eighteen.blocks.size(), 24u);
  EXPECT_EQ(eighteen.blocks.front(), (Rect{344, 226, 354, 246}));
  EXPECT_EQ(eighteen.blocks.back(), (Rect{397, 340, 407, 360}));
}

}  // namespace
}  // namespace mirrabel
