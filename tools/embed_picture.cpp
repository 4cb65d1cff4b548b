// Run by the build for each picture of resources/: reads the PNG with libpng
// and writes a C++ source that holds it as a gfx::IndexedPicture (its
// colours, one index a pixel), so that the program shows it without decoding
// anything:
//
//   embed_picture resources/bitmap_1.png bitmap_1 OUTPUT.cpp
//
// A picture that cannot be read, or of more colours than a palette holds,
// fails the build; then no source is written.

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Result.h"
#include "platform/Color.h"
#include "platform/Surface.h"
#include "platform/libpng/ReadPng.h"

namespace {

using mirrabel::Error;
using mirrabel::Result;
using mirrabel::gfx::Color;
using mirrabel::gfx::Surface;

constexpr std::size_t kMostColours = 256;
// Indices written on one line of the source.
constexpr std::size_t kIndicesPerLine = 32;

struct Indexed {
  std::vector<Color> palette;
  std::vector<std::uint8_t> indices;
};

// The colours in the order they first appear, and each pixel's index.
Result<Indexed> indexed(const Surface& picture, const std::string& name) {
  Indexed out;
  std::map<std::uint32_t, std::uint8_t> indexOf;
  out.indices.reserve(picture.pixels().size());
  for (const Color& colour : picture.pixels()) {
    const std::uint32_t key =
        std::uint32_t{colour.r} << 16 | std::uint32_t{colour.g} << 8 | colour.b;
    auto found = indexOf.find(key);
    if (found == indexOf.end()) {
      if (out.palette.size() == kMostColours) {
        return Error(name + ": more than " + std::to_string(kMostColours) +
                     " colours, too many for a palette");
      }
      found = indexOf.emplace(key, static_cast<std::uint8_t>(out.palette.size())).first;
      out.palette.push_back(colour);
    }
    out.indices.push_back(found->second);
  }
  return out;
}

std::string source(const Indexed& picture, int width, int height, const std::string& name,
                   const std::string& symbol) {
  std::string text = "// Made by tools/embed_picture from " + name + "; do not edit.\n" +
                     "#include <cstdint>\n\n#include \"platform/IndexedPicture.h\"\n\n" +
                     "namespace mirrabel::embedded {\nnamespace {\n" +
                     "constexpr gfx::Color palette[" + std::to_string(picture.palette.size()) +
                     "] = {\n";
  for (const Color& colour : picture.palette) {
    text += "    {" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
            std::to_string(colour.b) + "},\n";
  }
  text += "};\nconstexpr std::uint8_t indices[" + std::to_string(width) + " * " +
          std::to_string(height) + "] = {";
  for (std::size_t i = 0; i < picture.indices.size(); ++i) {
    text += i % kIndicesPerLine == 0 ? "\n    " : " ";
    text += std::to_string(picture.indices[i]) + ",";
  }
  text += "\n};\n}  // namespace\n\nextern constinit const gfx::IndexedPicture " + symbol + "{" +
          std::to_string(width) + ", " + std::to_string(height) +
          ", palette, indices};\n\n}  // namespace mirrabel::embedded\n";
  return text;
}

// The source of the picture at `name` written to `output`.
Result<void> embed(const std::string& name, const std::string& symbol, const std::string& output) {
  const Result<Surface> picture = mirrabel::gfx::readPng(name);
  if (!picture) return picture.error();
  const Result<Indexed> colours = indexed(*picture, name);
  if (!colours) return colours.error();
  return mirrabel::writeOutputAtomically(
      output, source(*colours, picture->width(), picture->height(), name, symbol));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: embed_picture PICTURE.png SYMBOL OUTPUT.cpp\n";
    return 2;
  }
  const Result<void> embedded = embed(argv[1], argv[2], argv[3]);
  if (!embedded) {
    std::cerr << "embed_picture: " << embedded.error().message() << "\n";
    return 1;
  }
  return 0;
}
