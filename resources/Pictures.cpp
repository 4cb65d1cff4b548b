#include "resources/Pictures.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/Png.h"
#include "resources/Embedded.h"

namespace mirrabel {

namespace {

// The pictures are our own committed PNGs, so a decoding failure is a build
// fault that the tests catch; the program then shows nothing in their place.
gfx::Bitmap decode(std::string name, std::span<const std::uint8_t> png) {
  gfx::PngReadResult read = gfx::readPng(png);
  return {std::move(name), read.ok() ? read.surface() : gfx::Surface{}};
}

}  // namespace

// Decoded once and never changed afterwards, like the other resource tables.
const gfx::Bitmap& mainPicture() {
  static const gfx::Bitmap picture = decode("BITMAP_1", embedded::bitmap_1_png);
  return picture;
}

const gfx::Bitmap& applicationIcon() {
  static const gfx::Bitmap icon = decode("QM", embedded::qm_icon_png);
  return icon;
}

}  // namespace mirrabel
