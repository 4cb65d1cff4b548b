#pragma once

#include "platform/IndexedPicture.h"

// Pictures of resources/ compiled into this library, already decoded by the
// build (cmake/Resources.cmake).
namespace mirrabel::embedded {

// The main window's picture BITMAP_1 and the icon QM (tools/make_pictures.cpp
// draws their PNG files).
extern const gfx::IndexedPicture bitmap_1;
extern const gfx::IndexedPicture qm_icon;

}  // namespace mirrabel::embedded
