#pragma once

// Lookups in a screen's drawing log, so that a test can assert the values it
// is about: a text at its place, the lines of one colour, a frame's sides.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/DrawingLog.h"
#include "screens/Primitives.h"

namespace mirrabel::testing {

inline std::vector<gfx::TextOp> textsOf(const gfx::DrawingLog& log) {
  std::vector<gfx::TextOp> texts;
  for (const gfx::DrawOp& op : log.ops()) {
    if (const auto* text = std::get_if<gfx::TextOp>(&op)) texts.push_back(*text);
  }
  return texts;
}

inline std::vector<gfx::LineOp> linesOf(const gfx::DrawingLog& log) {
  std::vector<gfx::LineOp> lines;
  for (const gfx::DrawOp& op : log.ops()) {
    if (const auto* line = std::get_if<gfx::LineOp>(&op)) lines.push_back(*line);
  }
  return lines;
}

// The last text drawn with its top-left corner at (x, y).
inline std::optional<gfx::TextOp> textAt(const gfx::DrawingLog& log, int x, int y) {
  std::optional<gfx::TextOp> found;
  for (const gfx::TextOp& text : textsOf(log)) {
    if (text.x == x && text.y == y) found = text;
  }
  return found;
}

inline std::string textStringAt(const gfx::DrawingLog& log, int x, int y) {
  const std::optional<gfx::TextOp> text = textAt(log, x, y);
  return text ? text->text : "(no text)";
}

inline bool hasLine(const gfx::DrawingLog& log, int x1, int y1, int x2, int y2,
                    const gfx::Pen& pen) {
  for (const gfx::LineOp& line : linesOf(log)) {
    if (line.x1 == x1 && line.y1 == y1 && line.x2 == x2 && line.y2 == y2 && line.pen == pen) {
      return true;
    }
  }
  return false;
}

// The four sides of a frame in the order the frame primitive draws them.
inline bool hasFrame(const gfx::DrawingLog& log, int x1, int y1, int x2, int y2, int width,
                     gfx::Color color) {
  const gfx::Pen pen{gfx::PenStyle::Solid, width, color};
  const std::vector<gfx::LineOp> lines = linesOf(log);
  for (std::size_t i = 0; i + 4 <= lines.size(); ++i) {
    const auto is = [&](std::size_t k, int ax, int ay, int bx, int by) {
      const gfx::LineOp& l = lines[i + k];
      return l.x1 == ax && l.y1 == ay && l.x2 == bx && l.y2 == by && l.pen == pen;
    };
    if (is(0, x1, y1, x2, y1) && is(1, x2, y1, x2, y2) && is(2, x2, y2, x1, y2) &&
        is(3, x1, y2, x1, y1)) {
      return true;
    }
  }
  return false;
}

// Every frame of `width` drawn as four sides, as its top-left corner and colour.
struct FrameCorner {
  int x1, y1;
  gfx::Color color;
};
inline std::vector<FrameCorner> framesOfWidth(const gfx::DrawingLog& log, int width) {
  std::vector<FrameCorner> frames;
  const std::vector<gfx::LineOp> lines = linesOf(log);
  for (std::size_t i = 0; i + 4 <= lines.size(); ++i) {
    const gfx::LineOp& a = lines[i];
    const gfx::LineOp& d = lines[i + 3];
    if (a.pen.width != width || a.y1 != a.y2 || a.x2 <= a.x1) continue;
    if (!(d.x2 == a.x1 && d.y2 == a.y1 && d.x1 == a.x1 && d.pen == a.pen)) continue;
    frames.push_back({a.x1, a.y1, a.pen.color});
    i += 3;
  }
  return frames;
}

}  // namespace mirrabel::testing
