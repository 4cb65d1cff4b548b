#pragma once

// Lookups in a drawing log and in a window's pixels, so that a test can
// assert the values it is about: a text at its place, the lines of one pen,
// a frame's sides, the colour of a pixel. `from` is a position in the log:
// what was drawn since then, by a refresh in place for instance.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "base/Geometry.h"
#include "platform/Color.h"
#include "platform/DrawingLog.h"
#include "platform/Pen.h"
#include "platform/Window.h"

namespace mirrabel::gfx {

// Failures show a colour as its hex code.
inline void PrintTo(const Color& color, std::ostream* out) {
  *out << color.hex();
}

}  // namespace mirrabel::gfx

namespace mirrabel::testing {

// The ops of one kind, in drawing order.
template <class Op>
std::vector<Op> opsOf(const gfx::DrawingLog& log, std::size_t from = 0) {
  std::vector<Op> found;
  const std::vector<gfx::DrawOp>& ops = log.ops();
  for (std::size_t i = from; i < ops.size(); ++i) {
    if (const Op* op = std::get_if<Op>(&ops[i])) found.push_back(*op);
  }
  return found;
}

// The position in the log of the first op of kind Op for which `match`
// holds; the log's size if there is none.
template <class Op, class Match>
std::size_t indexOf(const gfx::DrawingLog& log, Match match) {
  const std::vector<gfx::DrawOp>& ops = log.ops();
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const Op* op = std::get_if<Op>(&ops[i]);
    if (op != nullptr && match(*op)) return i;
  }
  return ops.size();
}

// Every text drawn with its top-left corner at (x, y), in drawing order.
inline std::vector<gfx::TextOp> textsAt(const gfx::DrawingLog& log, int x, int y,
                                        std::size_t from = 0) {
  std::vector<gfx::TextOp> found;
  for (const gfx::TextOp& text : opsOf<gfx::TextOp>(log, from)) {
    if (text.x == x && text.y == y) found.push_back(text);
  }
  return found;
}

// The text drawn last at (x, y): the one a repaint leaves on the screen.
inline std::optional<gfx::TextOp> textAt(const gfx::DrawingLog& log, int x, int y,
                                         std::size_t from = 0) {
  const std::vector<gfx::TextOp> texts = textsAt(log, x, y, from);
  if (texts.empty()) return std::nullopt;
  return texts.back();
}

// The string of the text drawn last at (x, y), or "(none)".
inline std::string lastTextAt(const gfx::DrawingLog& log, int x, int y, std::size_t from = 0) {
  const std::optional<gfx::TextOp> text = textAt(log, x, y, from);
  return text ? text->text : "(none)";
}

// The text at (x, y) when exactly one is drawn there: a text drawn twice
// is a fault of its own.
inline std::optional<gfx::TextOp> onlyTextAt(const gfx::DrawingLog& log, int x, int y) {
  const std::vector<gfx::TextOp> texts = textsAt(log, x, y);
  if (texts.size() != 1) return std::nullopt;
  return texts.front();
}

// The string of the only text at (x, y); "(none)" or "(several)" otherwise.
inline std::string onlyText(const gfx::DrawingLog& log, int x, int y) {
  const std::vector<gfx::TextOp> texts = textsAt(log, x, y);
  if (texts.empty()) return "(none)";
  if (texts.size() > 1) return "(several)";
  return texts.front().text;
}

inline std::optional<gfx::Color> onlyTextColor(const gfx::DrawingLog& log, int x, int y) {
  const std::optional<gfx::TextOp> text = onlyTextAt(log, x, y);
  if (!text) return std::nullopt;
  return text->color;
}

// Every line from (x1, y1) to (x2, y2), in drawing order.
inline std::vector<gfx::LineOp> linesAt(const gfx::DrawingLog& log, int x1, int y1, int x2,
                                        int y2) {
  std::vector<gfx::LineOp> found;
  for (const gfx::LineOp& line : opsOf<gfx::LineOp>(log)) {
    if (line.x1 == x1 && line.y1 == y1 && line.x2 == x2 && line.y2 == y2) found.push_back(line);
  }
  return found;
}

// The lines that start at (x1, y1), whatever their end.
inline std::vector<gfx::LineOp> linesFrom(const gfx::DrawingLog& log, int x1, int y1) {
  std::vector<gfx::LineOp> found;
  for (const gfx::LineOp& line : opsOf<gfx::LineOp>(log)) {
    if (line.x1 == x1 && line.y1 == y1) found.push_back(line);
  }
  return found;
}

inline std::vector<gfx::LineOp> linesWith(const gfx::DrawingLog& log, const gfx::Pen& pen) {
  std::vector<gfx::LineOp> found;
  for (const gfx::LineOp& line : opsOf<gfx::LineOp>(log)) {
    if (line.pen == pen) found.push_back(line);
  }
  return found;
}

inline bool hasLine(const gfx::DrawingLog& log, int x1, int y1, int x2, int y2,
                    const gfx::Pen& pen) {
  for (const gfx::LineOp& line : linesAt(log, x1, y1, x2, y2)) {
    if (line.pen == pen) return true;
  }
  return false;
}

// A frame as the frame primitive draws it: four solid sides with one pen,
// (x1, y1) -> (x2, y1) -> (x2, y2) -> (x1, y2) -> (x1, y1), one after the other.
struct DrawnFrame {
  int x1, y1, x2, y2;
  gfx::Pen pen;
};

inline std::vector<DrawnFrame> framesOf(const gfx::DrawingLog& log, std::size_t from = 0) {
  std::vector<DrawnFrame> frames;
  const std::vector<gfx::LineOp> lines = opsOf<gfx::LineOp>(log, from);
  for (std::size_t i = 0; i + 4 <= lines.size(); ++i) {
    const gfx::LineOp& top = lines[i];
    const int x1 = top.x1, y1 = top.y1, x2 = top.x2, y2 = lines[i + 1].y2;
    const auto side = [&](std::size_t k, int ax, int ay, int bx, int by) {
      const gfx::LineOp& l = lines[i + k];
      return l.x1 == ax && l.y1 == ay && l.x2 == bx && l.y2 == by && l.pen == top.pen;
    };
    if (top.pen.style == gfx::PenStyle::Solid && top.y2 == y1 && side(1, x2, y1, x2, y2) &&
        side(2, x2, y2, x1, y2) && side(3, x1, y2, x1, y1)) {
      frames.push_back({x1, y1, x2, y2, top.pen});
      i += 3;
    }
  }
  return frames;
}

// The colours of the frames from (x1, y1) to (x2, y2) with pen `width`, in
// drawing order.
inline std::vector<gfx::Color> framesAt(const gfx::DrawingLog& log, int x1, int y1, int x2, int y2,
                                        int width, std::size_t from = 0) {
  std::vector<gfx::Color> colors;
  for (const DrawnFrame& f : framesOf(log, from)) {
    if (f.x1 == x1 && f.y1 == y1 && f.x2 == x2 && f.y2 == y2 && f.pen.width == width)
      colors.push_back(f.pen.color);
  }
  return colors;
}

inline bool hasFrame(const gfx::DrawingLog& log, int x1, int y1, int x2, int y2, int width,
                     gfx::Color color) {
  for (gfx::Color drawn : framesAt(log, x1, y1, x2, y2, width)) {
    if (drawn == color) return true;
  }
  return false;
}

// The colour of client pixel (x, y) of `window` as it last drew it.
inline gfx::Color clientPixel(const ui::Window& window, int x, int y) {
  const Rect client = window.clientOnScreen();
  const Rect frame = window.frameOnScreen();
  return window.surface().pixel(client.left - frame.left + x, client.top - frame.top + y);
}

// The client pixels of `area` of `window`, row by row.
inline std::vector<gfx::Color> clientPixels(const ui::Window& window, Rect area) {
  std::vector<gfx::Color> pixels;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) pixels.push_back(clientPixel(window, x, y));
  }
  return pixels;
}

// Whether any client pixel of `area` of `window` has colour `color`.
inline bool anyPixelOf(const ui::Window& window, Rect area, gfx::Color color) {
  for (gfx::Color pixel : clientPixels(window, area)) {
    if (pixel == color) return true;
  }
  return false;
}

}  // namespace mirrabel::testing
