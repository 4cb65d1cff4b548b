#pragma once

#include <cstdint>

#include "platform/Color.h"

namespace mirrabel::gfx {

enum class PenStyle { Solid, Dot };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;  // pixels
  Color color{};
  // Fills the last word: a pen of whole words is copied word by word, where
  // three bytes of colour and one of padding had the compiler shuffle every
  // copy (a thousand a paint) through the stack in stalling pieces.
  std::uint8_t unused = 0;
  friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

// Brushes are solid.
struct Brush {
  Color color{255, 255, 255};
  // One whole word, as the pen's last.
  std::uint8_t unused = 0;
  friend constexpr bool operator==(const Brush&, const Brush&) = default;
};

}  // namespace mirrabel::gfx
