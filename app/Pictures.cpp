#include "app/Pictures.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/Png.h"
#include "resources/Embedded.h"

namespace mirrabel {

namespace {

// The pictures are our own committed PNGs, so a decoding failure is a build
// fault: it throws, and the program ends saying so.
gfx::Bitmap decode(std::string name, std::span<const std::uint8_t> png) {
  return {std::move(name), gfx::readPng(png).value()};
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
