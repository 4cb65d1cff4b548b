#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mirrabel::gfx {

// The screens' proportional bitmap font: bold sans serif in a line of 15
// pixels. Capitals and digits stand on rows 3..11, so a clearing rectangle
// over rows 3..12 of a text covers them; all digits share one advance, so
// right-aligned figures line up, and a blank is narrower than a digit.
inline constexpr int kFontHeight = 15;
inline constexpr int kMaxGlyphWidth = 16;

// A glyph fills a cell of its advance by the line's height; its ink lies
// inside the cell. One word a pixel row, top row first; bit 15 is the
// leftmost column.
struct Glyph {
  int advance = 0;
  std::array<std::uint16_t, kFontHeight> rows{};
};

inline constexpr char kFirstGlyph = 0x20;
inline constexpr char kLastGlyph = 0x7E;

// The printable ASCII characters, ' ' to '~' in order (platform/FontGlyphs.cpp).
extern const std::array<Glyph, kLastGlyph - kFirstGlyph + 1> printableAsciiGlyphs;

// A character outside ' '..'~' gets a hollow box, so a stray byte shows.
const Glyph& glyph(char c);

// The sum of the advances: the width of the text's opaque cells.
int textWidth(std::string_view text);

// The average advance of 'A'..'Z' and 'a'..'z', rounded: dialog templates
// take a quarter of it as their horizontal unit.
int averageCharWidth();

}  // namespace mirrabel::gfx
