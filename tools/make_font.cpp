// Makes platform/FontGlyphs.cpp, the screens' proportional font, from the
// 12-pixel bold sans serif bitmap font of the Debian package xfonts-75dpi,
// read through FreeType:
//
//   make_font /usr/share/fonts/X11/75dpi/helvB12-ISO8859-1.pcf.gz platform/FontGlyphs.cpp
//
// Each glyph keeps its own advance and pixels; the source's 14-pixel line is
// set one row down in a 15-pixel line, so that capitals and digits stand on
// rows 3..11 of a text, inside every clearing rectangle the screens draw,
// and texts 15 pixels apart keep their descenders.
// The tool refuses a source that breaks what the screens rely on.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirst = 0x20;
constexpr int kLast = 0x7E;
constexpr int kLineHeight = 15;
constexpr int kAscent = 12;
constexpr int kMaxWidth = 16;
// Digits and capitals must lie in rows 3..12 of the line.
constexpr int kFirstFigureRow = 3;
constexpr int kLastFigureRow = 12;

struct Glyph {
  int advance = 0;
  std::array<std::uint16_t, kLineHeight> rows{};
  int topInkRow = kLineHeight;
  int bottomInkRow = -1;
};

std::string describe(int code) {
  if (code == '\\') return "backslash";
  if (code == '\'') return "apostrophe";
  return std::string("'") + static_cast<char>(code) + "'";
}

// The glyph as the source draws it. A glyph whose ink starts left of its
// origin (only 'j') is moved right and widened by as much, so that every
// glyph's ink lies inside its own cell.
bool renderGlyph(FT_Face face, int code, Glyph& glyph, std::string& error) {
  if (FT_Load_Char(face, static_cast<FT_ULong>(code),
                   FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) != 0) {
    error = "glyph " + describe(code) + " cannot be loaded";
    return false;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
    error = "glyph " + describe(code) + " is not a one-bit bitmap";
    return false;
  }
  const int shift = slot->bitmap_left < 0 ? -slot->bitmap_left : 0;
  glyph.advance = static_cast<int>(slot->advance.x >> 6) + shift;
  const int left = slot->bitmap_left + shift;
  const int top = kAscent - slot->bitmap_top;
  if (glyph.advance > kMaxWidth) {
    error = "glyph " + describe(code) + " is wider than " + std::to_string(kMaxWidth);
    return false;
  }
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    const unsigned char* bits = bitmap.buffer + row * bitmap.pitch;
    for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
      if ((bits[column / 8] & (0x80 >> (column % 8))) == 0) continue;
      const int x = left + column;
      const int y = top + row;
      if (x < 0 || x >= glyph.advance || y < 0 || y >= kLineHeight) {
        error = "glyph " + describe(code) + " has ink outside its cell";
        return false;
      }
      glyph.rows[static_cast<std::size_t>(y)] |= static_cast<std::uint16_t>(0x8000u >> x);
      glyph.topInkRow = std::min(glyph.topInkRow, y);
      glyph.bottomInkRow = std::max(glyph.bottomInkRow, y);
    }
  }
  return true;
}

// What the screens' layout needs of the font.
bool checkShapes(const std::vector<Glyph>& glyphs, std::string& error) {
  const auto at = [&](int code) -> const Glyph& {
    return glyphs[static_cast<std::size_t>(code - kFirst)];
  };
  for (int code = kFirst; code <= kLast; ++code) {
    const bool figure = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
    if (figure &&
        (at(code).topInkRow < kFirstFigureRow || at(code).bottomInkRow > kLastFigureRow)) {
      error = "glyph " + describe(code) + " has ink outside rows 3..12";
      return false;
    }
    if (code >= '0' && code <= '9' && at(code).advance != at('0').advance) {
      error = "digit " + describe(code) + " is not as wide as '0'";
      return false;
    }
  }
  if (at(' ').advance >= at('0').advance) {
    error = "a blank is not narrower than a digit";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_font FONT_FILE OUTPUT_CPP\n";
    return 2;
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
    std::cerr << "make_font: cannot read " << argv[1] << "\n";
    return 2;
  }
  if (face->num_fixed_sizes != 1 || FT_Select_Size(face, 0) != 0 ||
      face->size->metrics.ascender >> 6 != 11 || face->size->metrics.descender >> 6 != -3) {
    std::cerr << "make_font: " << argv[1] << " is not one bitmap strike 11 up and 3 down\n";
    return 2;
  }

  std::vector<Glyph> glyphs(kLast - kFirst + 1);
  std::string error;
  for (int code = kFirst; code <= kLast; ++code) {
    if (!renderGlyph(face, code, glyphs[static_cast<std::size_t>(code - kFirst)], error)) {
      std::cerr << "make_font: " << error << "\n";
      return 2;
    }
  }
  if (!checkShapes(glyphs, error)) {
    std::cerr << "make_font: " << error << "\n";
    return 2;
  }

  std::ostringstream out;
  out << "// Generated by tools/make_font.cpp from helvB12-ISO8859-1.pcf.gz of the Debian\n"
         "// package xfonts-75dpi; do not edit. The font's copyright and permission\n"
         "// notice are in NOTICE.\n"
         "// Each glyph: its advance, then one word a pixel row of the 15-pixel line, bit 15\n"
         "// the leftmost column.\n"
         "\n"
         "#include \"platform/Font.h\"\n"
         "\n"
         "namespace mirrabel::gfx {\n"
         "\n"
         "// One glyph a line, as the tool writes them.\n"
         "// clang-format off\n"
         "const std::array<Glyph, kLastGlyph - kFirstGlyph + 1> printableAsciiGlyphs = {{\n";
  for (int code = kFirst; code <= kLast; ++code) {
    const Glyph& glyph = glyphs[static_cast<std::size_t>(code - kFirst)];
    out << "    {" << glyph.advance << ", {{";
    for (int row = 0; row < kLineHeight; ++row) {
      char word[8];
      std::snprintf(word, sizeof word, "0x%04X", glyph.rows[static_cast<std::size_t>(row)]);
      out << word << (row + 1 < kLineHeight ? ", " : "");
    }
    out << "}}},  // " << describe(code) << "\n";
  }
  out << "}};\n"
         "// clang-format on\n"
         "\n"
         "}  // namespace mirrabel::gfx\n";

  FT_Done_Face(face);
  FT_Done_FreeType(library);
  std::ofstream file(argv[2], std::ios::binary);
  file << out.str();
  if (!file.flush()) {
    std::cerr << "make_font: cannot write " << argv[2] << "\n";
    return 2;
  }
  return 0;
}
