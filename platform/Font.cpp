#include "platform/Font.h"

namespace mirrabel::gfx {

namespace {

constexpr GlyphRows kBoxGlyph = {0x00, 0x00, 0x3E, 0x22, 0x22, 0x22, 0x22,
                                 0x22, 0x22, 0x22, 0x22, 0x3E, 0x00, 0x00};

}  // namespace

const GlyphRows& glyphRows(char c) {
  if (c < kFirstGlyph || c > kLastGlyph) return kBoxGlyph;
  return printableAsciiGlyphs[static_cast<std::size_t>(c - kFirstGlyph)];
}

}  // namespace mirrabel::gfx
