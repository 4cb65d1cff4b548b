#include "app/Pictures.h"

#include "resources/Embedded.h"

namespace mirrabel {

// Made once and never changed afterwards, like the other resource tables.
const gfx::Bitmap& mainPicture() {
  static const gfx::Bitmap picture{"BITMAP_1", embedded::bitmap_1.surface()};
  return picture;
}

const gfx::Bitmap& applicationIcon() {
  static const gfx::Bitmap icon{"QM", embedded::qm_icon.surface()};
  return icon;
}

}  // namespace mirrabel
