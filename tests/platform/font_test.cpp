#include "platform/Font.h"

#include <gtest/gtest.h>

#include <string>

namespace mirrabel::gfx {
namespace {

std::string shape(const Glyph& g) {
  std::string text;
  for (std::uint16_t row : g.rows) {
    for (int column = 0; column < g.advance; ++column)
      text += (row & (0x8000u >> column)) ? '#' : '.';
    text += '\n';
  }
  return text;
}

// The first and last rows that hold ink, or {kFontHeight, -1} for none.
std::pair<int, int> inkRows(const Glyph& g) {
  int top = kFontHeight;
  int bottom = -1;
  for (int row = 0; row < kFontHeight; ++row) {
    if (g.rows[static_cast<std::size_t>(row)] == 0) continue;
    top = std::min(top, row);
    bottom = row;
  }
  return {top, bottom};
}

TEST(Font, GlyphsComeFromTheTableInCharacterOrder) {
  EXPECT_EQ(shape(glyph('0')),
            ".......\n"
            ".......\n"
            ".......\n"
            ".####..\n"
            "##..##.\n"
            "##..##.\n"
            "##..##.\n"
            "##..##.\n"
            "##..##.\n"
            "##..##.\n"
            "##..##.\n"
            ".####..\n"
            ".......\n"
            ".......\n"
            ".......\n");
  // The descender of 'g' reaches the last row; 'j' got one column more so
  // that its hook stays inside its own cell.
  EXPECT_EQ(glyph('g').rows[14], 0x7800);
  EXPECT_EQ(glyph('j').advance, 4);
  EXPECT_EQ(glyph('j').rows[14], 0xC000);
  EXPECT_EQ(glyph(' ').advance, 4);
  EXPECT_EQ(inkRows(glyph(' ')).second, -1);
}

// What the screens' layout rests on: clearing rectangles cover rows 3..12
// of a text, bar charts stack a units digit 13 rows below its tens digit,
// figures are right-aligned with leading blanks.
TEST(Font, DigitsAndCapitalsStandInsideRowsThreeToElevenAndDigitsShareOneWidth) {
  for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
    const auto [top, bottom] = inkRows(glyph(c));
    EXPECT_GE(top, 3) << c;
    EXPECT_LE(bottom, 11) << c;
  }
  for (char c : std::string("0123456789")) EXPECT_EQ(glyph(c).advance, 7) << c;
  EXPECT_LT(glyph(' ').advance, glyph('0').advance);
}

TEST(Font, EveryGlyphsInkLiesInsideItsOwnCell) {
  for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
    const Glyph& g = glyph(c);
    ASSERT_GT(g.advance, 0) << c;
    ASSERT_LE(g.advance, kMaxGlyphWidth) << c;
    const std::uint16_t outside = static_cast<std::uint16_t>(0xFFFFu >> g.advance);
    for (std::uint16_t row : g.rows) EXPECT_EQ(row & outside, 0) << c;
  }
}

TEST(Font, TextWidthIsTheSumOfTheAdvances) {
  EXPECT_EQ(textWidth(""), 0);
  // '1' 7 + ' ' 4 + 'W' 10 + 'i' 3, as the table gives them.
  EXPECT_EQ(textWidth("1 Wi"), 24);
  EXPECT_EQ(textWidth(std::string("\x7f\n", 2)), 16);
  // The 52 letters' advances add up to 392: 7.54 a letter, rounded to 8.
  EXPECT_EQ(averageCharWidth(), 8);
}

TEST(Font, CharactersOutsidePrintableAsciiShowABox) {
  const Glyph& box = glyph('\x7f');
  EXPECT_EQ(shape(box),
            "........\n"
            "........\n"
            "........\n"
            ".#####..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#####..\n"
            "........\n"
            "........\n"
            "........\n");
  for (char c : {'\0', '\n', '\x1f', '\x80', '\xe9', '\xff'}) {
    EXPECT_EQ(&glyph(c), &box) << static_cast<int>(static_cast<unsigned char>(c));
  }
}

}  // namespace
}  // namespace mirrabel::gfx
