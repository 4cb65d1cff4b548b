#pragma once

#include <array>
#include <cstdint>

namespace mirrabel::gfx {

// The screens' fixed-advance bitmap font: every character fills one cell.
inline constexpr int kGlyphWidth = 7;
inline constexpr int kGlyphHeight = 14;

// One byte a pixel row, top row first; bit 6 is the leftmost column, bit 0 the
// rightmost, bit 7 is never set.
using GlyphRows = std::array<std::uint8_t, kGlyphHeight>;

inline constexpr char kFirstGlyph = 0x20;
inline constexpr char kLastGlyph = 0x7E;

// The printable ASCII characters, ' ' to '~' in order (platform/Font7x14.cpp).
extern const std::array<GlyphRows, kLastGlyph - kFirstGlyph + 1> printableAsciiGlyphs;

// A character outside ' '..'~' gets a hollow box, so a stray byte shows.
const GlyphRows& glyphRows(char c);

}  // namespace mirrabel::gfx
