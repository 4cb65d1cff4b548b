#include "platform/DrawContext.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Font.h"

namespace mirrabel::gfx {

namespace {

// The span of `width` pixels across a line whose centre pixel is `centre`.
int spanStart(int centre, int width) {
  return centre - width / 2;
}

}  // namespace

DrawContext::DrawContext(Surface& target, Point origin, Rect clip, DrawingLog* log)
    : target_(target), origin_(origin), clip_(clip.intersected(target.bounds())), log_(log) {}

DrawContext::DrawContext(Surface& target, DrawingLog* log)
    : DrawContext(target, {0, 0}, target.bounds(), log) {}

Pen DrawContext::selectPen(Pen pen) {
  Pen previous = pen_;
  pen_ = pen;
  return previous;
}

Brush DrawContext::selectBrush(Brush brush) {
  Brush previous = brush_;
  brush_ = brush;
  return previous;
}

void DrawContext::fillClient(const Rect& area, Color c) {
  target_.fill(area.translated(origin_.x, origin_.y).intersected(clip_), c);
}

void DrawContext::plot(Point p, Color c) {
  const Point at{p.x + origin_.x, p.y + origin_.y};
  if (clip_.contains(at)) target_.setPixel(at.x, at.y, c);
}

void DrawContext::paintSquare(Point centre, int width, Color c) {
  const int left = spanStart(centre.x, width);
  const int top = spanStart(centre.y, width);
  fillClient({left, top, left + width, top + width}, c);
}

void DrawContext::moveTo(Point to) {
  position_ = to;
  pathStart_ = position_;
  pathHasSegment_ = false;
}

void DrawContext::lineTo(Point to) {
  const Point from = position_;
  record(LineOp{from.x, from.y, to.x, to.y, pen_});
  paintSegment(from, to);
  const int width = std::max(pen_.width, 1);
  if (width > 1 && pen_.style == PenStyle::Solid) {
    if (pathHasSegment_) paintSquare(from, width, pen_.color);
    if (to == pathStart_) paintSquare(to, width, pen_.color);
  }
  pathHasSegment_ = true;
  position_ = to;
}

// The steps of a segment from its end with the smaller major coordinate, and
// the ones among them whose cross-section can reach the clip area.
struct DrawContext::Steps {
  bool xMajor;
  bool reversed;  // `from` is the end with the larger major coordinate
  Point low;
  std::int64_t steps;
  std::int64_t lastStep;  // the last step painted, counted from `from`
  std::int64_t minorDelta;
  std::int64_t majorLow;
  std::int64_t first;  // the visible steps, counted from `low`
  std::int64_t last;
};

void DrawContext::paintSegment(Point from, Point to) {
  const int width = std::max(pen_.width, 1);
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
  if (steps == 0) {
    if (width > 1) paintSquare(from, width, pen_.color);
    return;
  }
  // Stepping always from the end with the smaller major coordinate makes the
  // pixels independent of the direction; a step still counts from `from`.
  const bool reversed = (xMajor ? dx : dy) < 0;
  const Point low = reversed ? to : from;
  const Point high = reversed ? from : to;
  const std::int64_t majorLow = xMajor ? low.x : low.y;
  // Only steps whose cross-section can reach the clip area are visited.
  const Rect visible = clipRect();
  const std::int64_t visibleLow = (xMajor ? visible.left : visible.top) - width;
  const std::int64_t visibleHigh = (xMajor ? visible.right : visible.bottom) + width;
  const Steps segment{xMajor,
                      reversed,
                      low,
                      steps,
                      width == 1 ? steps - 1 : steps,
                      xMajor ? high.y - low.y : high.x - low.x,
                      majorLow,
                      std::max<std::int64_t>(0, visibleLow - majorLow),
                      std::min<std::int64_t>(steps, visibleHigh - majorLow)};
  if (segment.first > segment.last) return;

  const bool dotted = pen_.style == PenStyle::Dot;
  if (segment.minorDelta == 0 && !dotted) {
    paintStraightSolid(segment, width);
  } else if (segment.minorDelta == 0 && width == 1) {
    paintStraightDots(segment);
  } else {
    paintSlanted(segment, width, dotted);
  }
}

// A solid horizontal or vertical segment is one rectangle.
void DrawContext::paintStraightSolid(const Steps& s, int width) {
  const std::int64_t begin = std::max(s.first, s.reversed ? s.steps - s.lastStep : 0);
  const std::int64_t end = std::min(s.last, s.reversed ? s.steps : s.lastStep);
  if (begin > end) return;
  const int majorBegin = static_cast<int>(s.majorLow + begin);
  const int majorEnd = static_cast<int>(s.majorLow + end + 1);
  const int across = spanStart(s.xMajor ? s.low.y : s.low.x, width);
  fillClient(s.xMajor ? Rect{majorBegin, across, majorEnd, across + width}
                      : Rect{across, majorBegin, across + width, majorEnd},
             pen_.color);
}

// A dotted horizontal or vertical line one pixel wide (a chart's guide) has
// no midpoint to follow: its dots are the even steps counted from `from`.
void DrawContext::paintStraightDots(const Steps& s) {
  const std::int64_t begin = std::max(s.first, s.reversed ? s.steps - s.lastStep : 0);
  const std::int64_t end = std::min(s.last, s.reversed ? s.steps : s.lastStep);
  const int minor = s.xMajor ? s.low.y : s.low.x;
  for (std::int64_t i = begin + ((s.reversed ? s.steps - begin : begin) & 1); i <= end; i += 2) {
    const int major = static_cast<int>(s.majorLow + i);
    plot(s.xMajor ? Point{major, minor} : Point{minor, major}, pen_.color);
  }
}

// minor(i) = floor((2 i minorDelta + steps) / (2 steps)), the midpoint rule,
// kept as quotient and remainder so each step only adds. The first product
// is the one place a huge segment could overflow 64 bits.
void DrawContext::paintSlanted(const Steps& s, int width, bool dotted) {
  const Color color = pen_.color;
  const std::int64_t denominator = 2 * s.steps;
  const std::int64_t increment = 2 * s.minorDelta;
  const __int128 numerator = static_cast<__int128>(s.first) * increment + s.steps;
  std::int64_t quotient = static_cast<std::int64_t>(numerator / denominator);
  if (numerator % denominator < 0) --quotient;
  std::int64_t remainder = static_cast<std::int64_t>(numerator - __int128{quotient} * denominator);
  const int minorStart = s.xMajor ? s.low.y : s.low.x;
  for (std::int64_t i = s.first; i <= s.last; ++i) {
    const std::int64_t step = s.reversed ? s.steps - i : i;
    if (step <= s.lastStep && !(dotted && step % 2 != 0)) {
      const int major = static_cast<int>(s.majorLow + i);
      const int minor = minorStart + static_cast<int>(quotient);
      if (width == 1) {
        plot(s.xMajor ? Point{major, minor} : Point{minor, major}, color);
      } else {
        const int across = spanStart(minor, width);
        fillClient(s.xMajor ? Rect{major, across, major + 1, across + width}
                            : Rect{across, major, across + width, major + 1},
                   color);
      }
    }
    remainder += increment;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++quotient;
    } else if (remainder < 0) {
      remainder += denominator;
      --quotient;
    }
  }
}

void DrawContext::rectangle(const Rect& area) {
  const auto [left, top, right, bottom] = area;
  record(RectOp{left, top, right, bottom, pen_, brush_.color});
  if (area.isEmpty()) return;
  const int width = std::max(pen_.width, 1);
  // The outline is centred on the edges through the first and the last
  // column and row, as the lines of a frame through those corners are.
  const Rect outer{spanStart(left, width), spanStart(top, width),
                   spanStart(right - 1, width) + width, spanStart(bottom - 1, width) + width};
  const Color outline = pen_.color;
  fillClient({outer.left, outer.top, outer.right, std::min(outer.top + width, outer.bottom)},
             outline);
  fillClient({outer.left, std::max(outer.bottom - width, outer.top), outer.right, outer.bottom},
             outline);
  fillClient({outer.left, outer.top, std::min(outer.left + width, outer.right), outer.bottom},
             outline);
  fillClient({std::max(outer.right - width, outer.left), outer.top, outer.right, outer.bottom},
             outline);
  fillClient({outer.left + width, outer.top + width, outer.right - width, outer.bottom - width},
             brush_.color);
}

void DrawContext::textOut(Point at, std::string_view text) {
  record(TextOp{at.x, at.y, std::string(text), textColor_, backgroundColor_});
  int cellLeft = at.x;
  for (char c : text) {
    const Glyph& shape = glyph(c);
    target_.blitMask(shape.rows, shape.advance, cellLeft + origin_.x, at.y + origin_.y, textColor_,
                     backgroundColor_, clip_);
    cellLeft += shape.advance;
  }
}

void DrawContext::drawBitmap(const Bitmap& bitmap, Point topLeft) {
  record(BitmapOp{bitmap.name, topLeft.x, topLeft.y});
  target_.blit(bitmap.pixels, topLeft.x + origin_.x, topLeft.y + origin_.y, clip_);
}

}  // namespace mirrabel::gfx
