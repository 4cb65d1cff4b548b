/*
 * Looks up glyphs by character and sums their advances into text widths.
 */
#include "platform/Font.h"

namespace mirrabel::gfx {

namespace {

constexpr Glyph kBoxGlyph = {8,
                             {0x0000, 0x0000, 0x0000, 0x7C00, 0x4400, 0x4400, 0x4400, 0x4400,
                              0x4400, 0x4400, 0x4400, 0x7C00, 0x0000, 0x0000, 0x0000}};

}  // namespace

const Glyph& glyph(char c) {
  // A byte above 0x7F is negative where char is signed and above '~' where it is not: either way
  // it gets the box.
  if (c < kFirstGlyph || c > kLastGlyph) return kBoxGlyph;
  return printableAsciiGlyphs[static_cast<std::size_t>(c - kFirstGlyph)];
}

int textWidth(std::string_view text) {
  int width = 0;
  for (char c : text) width += glyph(c).advance;
  return width;
}

int averageCharWidth() {
  int sum = 0;
  for (char c = 'A'; c <= 'Z'; ++c) sum += glyph(c).advance;
  for (char c = 'a'; c <= 'z'; ++c) sum += glyph(c).advance;
  // Adding 26, half of 52, rounds to nearest: a sum of 390 gives 8, not 7.
  return (sum + 26) / 52;
}

}  // namespace mirrabel::gfx
