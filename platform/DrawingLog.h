#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Color.h"
#include "platform/Pen.h"

namespace mirrabel::gfx {

// One segment from the current position to a line-to point.
struct LineOp {
  int x1, y1, x2, y2;
  Pen pen;
};

// The rectangle operation with the pen of its outline and its fill.
struct RectOp {
  int left, top, right, bottom;
  Pen pen;
  Color fill;
};

// Every character drawn, blanks included.
struct TextOp {
  int x, y;
  std::string text;
  Color color;
  Color background;
};

struct BitmapOp {
  std::string name;
  int x, y;
};

using DrawOp = std::variant<LineOp, RectOp, TextOp, BitmapOp>;

// One JSON object and its newline, e.g.
// {"op":"bitmap","name":"BITMAP_1","x":164,"y":60}
std::string toJsonLine(const DrawOp& op);

// The drawing calls on one window's client area, in order, recorded by the
// same code that sets the pixels.
class DrawingLog {
 public:
  void clear() { ops_.clear(); }
  // Made in place: a screen's paint records a thousand calls and more.
  template <typename Op>
  void record(Op&& op) {
    ops_.emplace_back(std::forward<Op>(op));
  }
  const std::vector<DrawOp>& ops() const { return ops_; }

  // One JSON object a line, as `mirrabel --script` writes with `ops FILE`.
  std::string toJsonLines() const;

 private:
  std::vector<DrawOp> ops_;
};

}  // namespace mirrabel::gfx
