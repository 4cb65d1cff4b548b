#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "history/DrawHistory.h"
#include "history/DrawStore.h"
#include "platform/DrawingLog.h"
#include "platform/Window.h"
#include "shell/shell_fixture.h"

namespace mirrabel::testing {

// The drawing log of a bar-chart screen, read the way the tests ask about it.
class ChartLog {
 public:
  explicit ChartLog(const ui::Window& screen) : ops_(screen.drawingLog().ops()) {}

  const std::vector<gfx::DrawOp>& ops() const { return ops_; }

  // The texts drawn with their top-left corner at (x, y), in drawing order.
  std::vector<gfx::TextOp> textsAt(int x, int y) const {
    std::vector<gfx::TextOp> found;
    for (const gfx::DrawOp& op : ops_) {
      const auto* text = std::get_if<gfx::TextOp>(&op);
      if (text != nullptr && text->x == x && text->y == y) found.push_back(*text);
    }
    return found;
  }
  // The one text at (x, y); "(none)" or "(several)" otherwise.
  std::string textAt(int x, int y) const {
    const std::vector<gfx::TextOp> texts = textsAt(x, y);
    if (texts.empty()) return "(none)";
    if (texts.size() > 1) return "(several)";
    return texts.front().text;
  }
  std::optional<gfx::Color> textColorAt(int x, int y) const {
    const std::vector<gfx::TextOp> texts = textsAt(x, y);
    if (texts.size() != 1) return std::nullopt;
    return texts.front().color;
  }

  // Every line with these ends, in drawing order.
  std::vector<gfx::LineOp> lines(int x1, int y1, int x2, int y2) const {
    std::vector<gfx::LineOp> found;
    for (const gfx::LineOp& line : allLines()) {
      if (line.x1 == x1 && line.y1 == y1 && line.x2 == x2 && line.y2 == y2) found.push_back(line);
    }
    return found;
  }
  // The lines that start at (x1, y1), whatever their end.
  std::vector<gfx::LineOp> linesFrom(int x1, int y1) const {
    std::vector<gfx::LineOp> found;
    for (const gfx::LineOp& line : allLines()) {
      if (line.x1 == x1 && line.y1 == y1) found.push_back(line);
    }
    return found;
  }
  std::vector<gfx::LineOp> allLines() const {
    std::vector<gfx::LineOp> found;
    for (const gfx::DrawOp& op : ops_) {
      if (const auto* line = std::get_if<gfx::LineOp>(&op)) found.push_back(*line);
    }
    return found;
  }

  // The bar of number n: the vertical line from (11n + 49, 355).
  std::optional<gfx::LineOp> barOf(int number) const {
    const int x = 11 * number + 49;
    std::optional<gfx::LineOp> bar;
    for (const gfx::LineOp& line : linesFrom(x, 355)) {
      if (line.x2 != x) continue;
      if (bar) return std::nullopt;  // drawn twice
      bar = line;
    }
    return bar;
  }
  // The dotted lines that end at the bar of number n.
  std::vector<gfx::LineOp> guidesOf(int number) const {
    const int x = 11 * number + 49;
    std::vector<gfx::LineOp> found;
    for (const gfx::LineOp& line : allLines()) {
      if (line.pen.style == gfx::PenStyle::Dot && line.x2 == x && line.y1 == line.y2)
        found.push_back(line);
    }
    return found;
  }

  // The place in the log of the first op for which `match` holds; ops().size() if none.
  template <class Op, class Match>
  std::size_t indexOf(Match match) const {
    for (std::size_t i = 0; i < ops_.size(); ++i) {
      const auto* op = std::get_if<Op>(&ops_[i]);
      if (op != nullptr && match(*op)) return i;
    }
    return ops_.size();
  }

 private:
  std::vector<gfx::DrawOp> ops_;
};

inline void PrintTo(const gfx::Color& c, std::ostream* out) {
  *out << c.hex();
}

// The log of the active screen.
inline ChartLog activeLog(ShellProgram& program) {
  return ChartLog(*program.system().activeScreen());
}

// A client pixel of the active screen, as the last paint left it.
inline gfx::Color clientPixel(ShellProgram& program, int x, int y) {
  const ui::Window& screen = *program.system().activeScreen();
  const gfx::Rect frame = screen.frameOnScreen();
  const gfx::Rect client = screen.clientOnScreen();
  return screen.surface().pixel(client.left - frame.left + x, client.top - frame.top + y);
}

// The program started on `history` instead of the shipped draws.
inline void useHistory(ShellProgram& program, DrawHistory history) {
  program.state().store = DrawStore(std::move(history));
}

}  // namespace mirrabel::testing
