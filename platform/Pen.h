#pragma once

#include "platform/Color.h"

namespace mirrabel::gfx {

enum class PenStyle { Solid, Dot };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;  // pixels
  Color color{};
  friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

// Brushes are solid.
struct Brush {
  Color color{255, 255, 255};
  friend constexpr bool operator==(const Brush&, const Brush&) = default;
};

}  // namespace mirrabel::gfx
