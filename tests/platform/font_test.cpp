#include "platform/Font.h"

#include <gtest/gtest.h>

#include <string>

namespace mirrabel::gfx {
namespace {

std::string shape(const GlyphRows& rows) {
  std::string text;
  for (std::uint8_t row : rows) {
    for (int column = 0; column < kGlyphWidth; ++column)
      text += (row & (0x40 >> column)) ? '#' : '.';
    text += '\n';
  }
  return text;
}

TEST(Font, GlyphsComeFromTheTableInCharacterOrder) {
  EXPECT_EQ(shape(glyphRows('0')),
            ".......\n"
            ".......\n"
            "..##...\n"
            ".#..#..\n"
            "#....#.\n"
            "#...##.\n"
            "#..#.#.\n"
            "#.#..#.\n"
            "##...#.\n"
            "#....#.\n"
            ".#..#..\n"
            "..##...\n"
            ".......\n"
            ".......\n");
  // The descender reaches the bottom row and the backtick keeps its lower part.
  EXPECT_EQ(glyphRows('g')[13], 0x3C);
  EXPECT_EQ(glyphRows('`')[0], 0x10);
  EXPECT_EQ(glyphRows('~')[1], 0x31);
  EXPECT_EQ(shape(glyphRows(' ')),
            ".......\n.......\n.......\n.......\n.......\n.......\n.......\n"
            ".......\n.......\n.......\n.......\n.......\n.......\n.......\n");
}

TEST(Font, EveryGlyphFitsItsSevenColumns) {
  for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
    for (std::uint8_t row : glyphRows(c)) ASSERT_EQ(row & 0x80, 0) << c;
  }
}

// Bar-chart labels put the units digit 13 pixels below the tens digit, so the
// lower opaque cell covers the upper one's last row.
TEST(Font, DigitsAndTheBlankLeaveTheLastRowEmpty) {
  for (char c : std::string(" 0123456789")) EXPECT_EQ(glyphRows(c)[kGlyphHeight - 1], 0) << c;
}

TEST(Font, CharactersOutsidePrintableAsciiShowABox) {
  const GlyphRows& box = glyphRows('\x7f');
  EXPECT_EQ(shape(box),
            ".......\n"
            ".......\n"
            ".#####.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#####.\n"
            ".......\n"
            ".......\n");
  for (char c : {'\0', '\n', '\x1f', '\x80', '\xe9', '\xff'}) {
    EXPECT_EQ(glyphRows(c), box) << static_cast<int>(static_cast<unsigned char>(c));
  }
}

}  // namespace
}  // namespace mirrabel::gfx
