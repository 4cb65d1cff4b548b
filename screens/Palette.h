/*
 * Names the RGB colours as compile-time constants, so they can also fill constant tables such as
 * the per-position and per-period colours.
 */
#pragma once

#include "platform/Color.h"

// The colours the screens draw with.
namespace mirrabel::palette {

inline constexpr gfx::Color black{0, 0, 0};
// Also the fill of drawFilledRectangle and the text background that the screens set, so the two
// must stay one colour for text to blend into a filled area.
inline constexpr gfx::Color lightGrey{192, 192, 192};
inline constexpr gfx::Color grey{127, 127, 127};
inline constexpr gfx::Color red{255, 0, 0};
inline constexpr gfx::Color darkRed{127, 0, 0};
inline constexpr gfx::Color blue{0, 0, 255};
inline constexpr gfx::Color darkBlue{0, 0, 127};
inline constexpr gfx::Color green{0, 255, 0};
inline constexpr gfx::Color darkGreen{0, 127, 0};
inline constexpr gfx::Color yellow{255, 255, 0};
inline constexpr gfx::Color cyan{0, 255, 255};
inline constexpr gfx::Color magenta{255, 0, 255};
inline constexpr gfx::Color darkMagenta{127, 0, 127};
inline constexpr gfx::Color violet{127, 0, 255};
inline constexpr gfx::Color orange{255, 127, 0};

}  // namespace mirrabel::palette
