#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/Surface.h"

namespace mirrabel::gfx::testing {

// Shows `area` of `surface` as one line of text a pixel row: each pixel is the
// character its colour has in `legend`, '.' for any other colour.
inline std::string picture(const Surface& surface,
                           std::initializer_list<std::pair<Color, char>> legend, Rect area) {
  std::string text;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      char shown = '.';
      for (const auto& [color, symbol] : legend) {
        if (surface.pixel(x, y) == color) shown = symbol;
      }
      text += shown;
    }
    text += '\n';
  }
  return text;
}

inline std::string picture(const Surface& surface,
                           std::initializer_list<std::pair<Color, char>> legend) {
  return picture(surface, legend, surface.bounds());
}

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kInk{255, 0, 0};
inline constexpr Color kFill{0, 0, 255};

}  // namespace mirrabel::gfx::testing
