#pragma once

#include <string_view>
#include <utility>

#include "base/Geometry.h"
#include "platform/DrawingLog.h"
#include "platform/Pen.h"
#include "platform/Surface.h"

namespace mirrabel::gfx {

// A short-lived painter bound to one window's client area: coordinates are
// client pixels, drawing is clipped to the client area (and during a paint to
// the area being repainted), and every call is also recorded in the window's
// drawing log, clipped or not.
//
// Pixel rules (tested on pixels in tests/platform):
// - A line's pixels are the Bresenham (midpoint) pixels of its segment, one a
//   step along the major axis, ties rounded towards the larger coordinate: the
//   same set in either direction.
// - A one-pixel pen sets the pixels from the start up to, but excluding, the end.
// - A pen of width w > 1 covers start to end inclusive (flat ends), each pixel
//   grown to a run of w across the major axis (vertical for a mostly
//   horizontal line) starting w / 2 before it: an even width puts its extra
//   pixel above or left of the line. A zero-length line is a w x w square.
// - Consecutive solid wide segments are joined by a w x w square on the shared
//   point, and so is a segment that returns to the point of the last moveTo:
//   polylines and frames have closed corners.
// - A dotted pen paints the even steps counted from the start and skips the
//   odd ones, restarting with every segment; wide dotted segments get no joins.
// - rectangle({l, t, r, b}) has its corners at (l, t) and (r - 1, b - 1): its
//   outline (always solid) is a band of the pen's width centred on the edges
//   through them, as a wide line's (so {1, 1, 637, 439} at width 3 covers
//   x 0..637 and y 0..439, the same pixels as a frame of lines from (1, 1)
//   to (636, 438)); the brush fills what lies inside the band. A one-pixel
//   pen keeps the outline inside [l, r) x [t, b). An empty or inverted
//   rectangle draws nothing.
// - Pen widths below 1 draw as 1.
// - textOut draws every character of the text as an opaque cell of its
//   glyph's advance by the font's 15 rows, text colour on the background
//   colour, side by side from `at`; bytes outside ' '..'~' show as a
//   hollow box.
// - drawBitmap copies the picture at its natural size, top-left at `topLeft`.
class DrawContext {
 public:
  // `origin`: the client area's top-left corner in `target`; `clip`: the part
  // of the client area that may change, in target pixels; `log` may be null.
  DrawContext(Surface& target, Point origin, Rect clip, DrawingLog* log);
  // The whole of `target` is the client area.
  DrawContext(Surface& target, DrawingLog* log);

  // Each returns the one it replaces, so a caller can select it back. Taken
  // by value: a pen made for one call comes in registers, not read back from
  // the few stores that just made it.
  Pen selectPen(Pen pen);
  Brush selectBrush(Brush brush);
  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }

  void setTextColor(Color c) { textColor_ = c; }
  void setBackgroundColor(Color c) { backgroundColor_ = c; }
  Color textColor() const { return textColor_; }
  Color backgroundColor() const { return backgroundColor_; }

  // The area that drawing may change, in client pixels.
  Rect clipRect() const { return clip_.translated(-origin_.x, -origin_.y); }

  void moveTo(Point to);
  void lineTo(Point to);
  Point currentPosition() const { return position_; }
  void rectangle(const Rect& area);
  // `at` is the top-left corner of the first character cell.
  void textOut(Point at, std::string_view text);
  void drawBitmap(const Bitmap& bitmap, Point topLeft);

 private:
  template <typename Op>
  void record(Op&& op) {
    if (log_ != nullptr) log_->record(std::forward<Op>(op));
  }
  void fillClient(const Rect& area, Color c);
  void plot(Point p, Color c);
  struct Steps;
  // A segment's pixels with the pen: the stepping, then one of its three ways.
  void paintSegment(Point from, Point to);
  void paintStraightSolid(const Steps& segment, int width);
  void paintStraightDots(const Steps& segment);
  void paintSlanted(const Steps& segment, int width, bool dotted);
  void paintSquare(Point centre, int width, Color c);

  Surface& target_;
  Point origin_;
  Rect clip_;
  DrawingLog* log_;
  Pen pen_{};
  Brush brush_{};
  Color textColor_{0, 0, 0};
  Color backgroundColor_{255, 255, 255};
  Point position_{};
  Point pathStart_{};
  bool pathHasSegment_ = false;
};

}  // namespace mirrabel::gfx
