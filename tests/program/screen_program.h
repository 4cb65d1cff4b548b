#pragma once

// Helpers for driving one screen of the started program and reading what it
// drew.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "history/DrawHistory.h"
#include "history/HistoryFile.h"
#include "platform/DrawingLog.h"
#include "platform/Window.h"
#include "shell/shell_fixture.h"

namespace mirrabel::testing {

// Starts `program` again on `history`, saved as its history file first.
inline void restartOn(ShellProgram& program, const DrawHistory& history) {
  const std::filesystem::path file = program.folder_.path() / "draw_history.bin";
  program.app_.reset();
  ASSERT_TRUE(saveHistoryFile(file, history));
  program.app_ = std::make_unique<Application>(program.options_, file);
  program.system().processPending();
  ASSERT_FALSE(program.app_->historyProblem());
}

inline const gfx::DrawingLog& activeLog(ShellProgram& program) {
  return program.system().activeScreen()->drawingLog();
}

// The ops of one kind, in order, from index `from` of the log on.
template <class Op>
std::vector<Op> opsOf(const gfx::DrawingLog& log, std::size_t from = 0) {
  std::vector<Op> result;
  const auto& ops = log.ops();
  for (std::size_t i = from; i < ops.size(); ++i) {
    if (const Op* op = std::get_if<Op>(&ops[i])) result.push_back(*op);
  }
  return result;
}

// Every text drawn at (x, y), in order.
inline std::vector<gfx::TextOp> textsAt(const gfx::DrawingLog& log, int x, int y,
                                        std::size_t from = 0) {
  std::vector<gfx::TextOp> result;
  for (const gfx::TextOp& text : opsOf<gfx::TextOp>(log, from)) {
    if (text.x == x && text.y == y) result.push_back(text);
  }
  return result;
}

// The text drawn last at (x, y), or "(none)".
inline std::string lastTextAt(const gfx::DrawingLog& log, int x, int y, std::size_t from = 0) {
  const std::vector<gfx::TextOp> texts = textsAt(log, x, y, from);
  return texts.empty() ? "(none)" : texts.back().text;
}

// The colour of client pixel (x, y) of `window` as it last drew it.
inline gfx::Color clientPixel(const ui::Window& window, int x, int y) {
  const gfx::Rect client = window.clientOnScreen();
  const gfx::Rect frame = window.frameOnScreen();
  return window.surface().pixel(client.left - frame.left + x, client.top - frame.top + y);
}

// Whether any client pixel of `area` of `window` has colour `color`.
inline bool anyPixelOf(const ui::Window& window, gfx::Rect area, gfx::Color color) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (clientPixel(window, x, y) == color) return true;
    }
  }
  return false;
}

}  // namespace mirrabel::testing
