#pragma once

#include "platform/Surface.h"

namespace mirrabel {

// The main window's picture "BITMAP_1", 312 x 137, in the 16 standard colours.
const gfx::Bitmap& mainPicture();

// The application icon "QM", 32 x 32, in the 16 standard colours.
const gfx::Bitmap& applicationIcon();

}  // namespace mirrabel
