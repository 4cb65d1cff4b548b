#pragma once

#include "base/Geometry.h"

// The platform names the program's one point and rectangle as its own.
namespace mirrabel::gfx {

using Point = mirrabel::Point;
using Rect = mirrabel::Rect;

}  // namespace mirrabel::gfx
