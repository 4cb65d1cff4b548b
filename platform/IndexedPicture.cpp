/*
 * Expands palette indices into a surface; indices must not outnumber its pixels.
 */
#include "platform/IndexedPicture.h"

namespace mirrabel::gfx {

Surface IndexedPicture::surface() const {
  Surface surface(width, height);
  Color* out = surface.pixelData();
  for (const std::uint8_t index : indices) *out++ = palette[index];
  return surface;
}

}  // namespace mirrabel::gfx
