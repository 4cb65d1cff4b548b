#pragma once

#include <cstdint>
#include <string>

namespace mirrabel::gfx {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend constexpr bool operator==(const Color&, const Color&) = default;
  // "#rrggbb", lower case, as the drawing log writes colours.
  std::string hex() const;
};

}  // namespace mirrabel::gfx
