#pragma once

#include <cstdint>
#include <span>

#include "platform/Color.h"
#include "platform/Surface.h"

namespace mirrabel::gfx {

// A picture of at most 256 colours as the build compiles it in
// (tools/embed_picture): its colours and one index into them a pixel, row by
// row from the top left. Made into a surface without any decoding.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::span<const Color> palette;
  std::span<const std::uint8_t> indices;

  // Each index replaced by its colour.
  Surface surface() const;
};

}  // namespace mirrabel::gfx
