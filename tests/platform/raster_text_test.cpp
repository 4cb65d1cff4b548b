/*
 * Draws strings with textOut and compares the pixels with text pictures. Each character fills a
 * cell, as wide as its own advance and 15 rows high, with the background colour and draws its
 * glyph in the text colour; the next cell starts where that one ends. The tests look at one
 * letter, at a row of uneven and unprintable characters, and at two cells that overlap.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "platform/DrawContext.h"
#include "platform/Font.h"
#include "platform/raster_picture.h"

namespace mirrabel::gfx {
namespace {

using testing::kFill;
using testing::kInk;
using testing::kWhite;
using testing::picture;

// The same value as kInk, but used as the ground, so that a pixel the text left alone differs from
// both the black glyphs and the blue cells.
constexpr Color kRed{255, 0, 0};
constexpr Color kBlack{0, 0, 0};

TEST(RasterText, DrawsAnOpaqueCellOfTheGlyphsAdvanceAtTheTopLeftCorner) {
  // Leaves one white pixel all round the 8 by 15 cell, so drawing outside it would show.
  Surface surface(10, 17, kWhite);
  DrawContext context(surface, nullptr);
  context.setTextColor(kInk);
  context.setBackgroundColor(kFill);
  context.textOut({1, 1}, "A");
  EXPECT_EQ(picture(surface, {{kInk, '#'}, {kFill, '+'}}),
            "..........\n"
            ".++++++++.\n"
            ".++++++++.\n"
            ".++++++++.\n"
            ".+++##+++.\n"
            ".++####++.\n"
            ".++#++#++.\n"
            ".+##++##+.\n"
            ".+##++##+.\n"
            ".+######+.\n"
            ".##++++##.\n"
            ".##++++##.\n"
            ".##++++##.\n"
            ".++++++++.\n"
            ".++++++++.\n"
            ".++++++++.\n"
            "..........\n");
}

TEST(RasterText, EachCharacterTakesItsOwnAdvanceBlanksAndStrayBytesIncluded) {
  // '-' 5, ' ' 4, then two boxes of 8.
  Surface surface(5 + 4 + 8 + 8 + 2, kFontHeight, kRed);
  DrawContext context(surface, nullptr);
  context.setTextColor(kBlack);
  context.setBackgroundColor(kFill);
  // The explicit length keeps the zero byte and what follows it; without it the view would end
  // after the blank.
  context.textOut({0, 0}, std::string_view("- \0\x7f", 4));

  const Rect cells{0, 0, 25, kFontHeight};
  for (int y = 0; y < kFontHeight; ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      // Compares two truths: a pixel must be red exactly when it lies outside the cells, which
      // leaves columns 25 and 26 red.
      EXPECT_EQ(surface.pixel(x, y) == kRed, !cells.contains({x, y})) << x << "," << y;
    }
  }
  const auto cell = [&](int left, int right) {
    return picture(surface, {{kBlack, '#'}, {kFill, '+'}}, {left, 0, right, kFontHeight});
  };
  EXPECT_EQ(cell(0, 5),
            "+++++\n+++++\n+++++\n+++++\n+++++\n+++++\n+++++\n+++++\n"
            "####+\n+++++\n+++++\n+++++\n+++++\n+++++\n+++++\n");
  EXPECT_EQ(cell(5, 9),
            "++++\n++++\n++++\n++++\n++++\n++++\n++++\n++++\n"
            "++++\n++++\n++++\n++++\n++++\n++++\n++++\n");
  EXPECT_EQ(cell(9, 17), cell(17, 25));
  // A row of this picture is 8 characters and a newline, so this skips three rows and takes the
  // next four.
  EXPECT_EQ(cell(9, 17).substr(3 * 9, 4 * 9),
            "+#####++\n"
            "+#+++#++\n"
            "+#+++#++\n"
            "+#+++#++\n");
}

TEST(RasterText, StackedDigitsThirteenPixelsApartKeepBothWhole) {
  Surface surface(7, 28, kWhite);
  DrawContext context(surface, nullptr);
  context.setTextColor(kInk);
  context.setBackgroundColor(kFill);
  context.textOut({0, 0}, "1");
  // This cell starts at row 13 and paints over rows 13 and 14 of the first. They hold only
  // background, as the ink of the "1" ends at row 11.
  context.textOut({0, 13}, "7");
  EXPECT_EQ(picture(surface, {{kInk, '#'}, {kFill, '+'}}),
            "+++++++\n"
            "+++++++\n"
            "+++++++\n"
            "++##+++\n"
            "####+++\n"
            "++##+++\n"
            "++##+++\n"
            "++##+++\n"
            "++##+++\n"
            "++##+++\n"
            "++##+++\n"
            "++##+++\n"
            "+++++++\n"
            "+++++++\n"
            "+++++++\n"
            "+++++++\n"
            "######+\n"
            "++++##+\n"
            "+++##++\n"
            "+++##++\n"
            "++##+++\n"
            "++##+++\n"
            "++##+++\n"
            "+##++++\n"
            "+##++++\n"
            "+++++++\n"
            "+++++++\n"
            "+++++++\n");
}

}  // namespace
}  // namespace mirrabel::gfx
