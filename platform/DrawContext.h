#pragma once

#include <string_view>

#include "platform/DrawingLog.h"
#include "platform/Geometry.h"
#include "platform/Pen.h"
#include "platform/Surface.h"

namespace mirrabel::gfx {

// A short-lived painter bound to one window's client area: coordinates are
// client pixels, drawing is clipped to the client area (and during a paint to
// the area being repainted), and every call is also recorded in the window's
// drawing log.
//
// Pixel rules (tested on pixels in tests/platform):
// - lineTo with a one-pixel pen sets every pixel of the Bresenham line from
//   the current position up to, but excluding, the end point.
// - A wider pen paints a band of its width centred on the line.
// - A dotted pen alternates on and off pixels along the line, starting on.
// - rectangle(l, t, r, b): right and bottom are exclusive; the outline is
//   drawn with the current pen and the inside filled with the current brush.
// - textOut draws opaque 7 x 14 cells: text colour on the background colour.
class DrawContext {
 public:
  // `origin`: the client area's top-left corner in `target`; `clip`: the area
  // that may change, in target pixels; `log` may be null.
  DrawContext(Surface& target, Point origin, Rect clip, DrawingLog* log);

  // Each returns the one it replaces, so a caller can select it back.
  Pen selectPen(const Pen& pen);
  Brush selectBrush(const Brush& brush);
  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }

  void setTextColor(Color c) { textColor_ = c; }
  void setBackgroundColor(Color c) { backgroundColor_ = c; }
  Color textColor() const { return textColor_; }
  Color backgroundColor() const { return backgroundColor_; }

  void moveTo(int x, int y);
  void lineTo(int x, int y);
  Point currentPosition() const { return position_; }
  void rectangle(int left, int top, int right, int bottom);
  void textOut(int x, int y, std::string_view text);
  void drawBitmap(const Bitmap& bitmap, int x, int y);

 private:
  Surface& target_;
  Point origin_;
  Rect clip_;
  DrawingLog* log_;
  Pen pen_{};
  Brush brush_{};
  Color textColor_{0, 0, 0};
  Color backgroundColor_{255, 255, 255};
  Point position_{};
};

}  // namespace mirrabel::gfx
