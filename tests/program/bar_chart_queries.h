#pragma once

// Where the bar charts of the Frequency, Conjunction and 'OVERDUE' screens
// draw number n: its bar stands at x = 11n + 49 on the baseline y = 355.

#include <optional>
#include <string>
#include <vector>

#include "platform/DrawingLog.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {

// The vertical line from (11n + 49, 355); none when there is none or several.
inline std::optional<gfx::LineOp> barOf(const gfx::DrawingLog& log, int number) {
  const int x = 11 * number + 49;
  std::optional<gfx::LineOp> bar;
  for (const gfx::LineOp& line : linesFrom(log, x, 355)) {
    if (line.x2 != x) continue;
    if (bar) return std::nullopt;  // drawn twice
    bar = line;
  }
  return bar;
}

// The dotted horizontal lines that end at the bar of number n.
inline std::vector<gfx::LineOp> guidesOf(const gfx::DrawingLog& log, int number) {
  const int x = 11 * number + 49;
  std::vector<gfx::LineOp> found;
  for (const gfx::LineOp& line : opsOf<gfx::LineOp>(log)) {
    if (line.pen.style == gfx::PenStyle::Dot && line.x2 == x && line.y1 == line.y2)
      found.push_back(line);
  }
  return found;
}

// The script line of a click that picks number n on the Conjunction
// Analyzer: the middle of its column, over its bar.
inline std::string clickOnColumn(int number) {
  return "click " + std::to_string(11 * number + 49) + " 200";
}

}  // namespace mirrabel::testing
