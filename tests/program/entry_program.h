#pragma once

// The program started on a history file of the test's choosing and driven to
// the entry screen like a user, with helpers that read the entry screen's
// drawing log.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "history/DrawHistory.h"
#include "history/HistoryFile.h"
#include "platform/Dialog.h"
#include "platform/DrawingLog.h"
#include "platform/Window.h"
#include "shell/Application.h"
#include "shell/ScriptParser.h"
#include "shell/ScriptRunner.h"
#include "temp_folder.h"

namespace mirrabel::testing {

// Main button, then "1 Draw Ahead" to the next draw, then "Enter/Change Data".
inline constexpr std::string_view kOpenNewestDraw = "button 1006\nbutton 1020\n";
inline constexpr std::string_view kOpenNextDraw = "button 1006\nbutton 1022\nbutton 1020\n";
inline constexpr std::string_view kSave = "button 1000\n";

// A click on the centre of number n's cell.
inline std::string clickOn(int number) {
  if (number == 50) return "click 346 177\n";
  if (number == 51) return "click 387 177\n";
  const int column = (number - 1) / 7;
  const int row = (number - 1) % 7;
  return "click " + std::to_string(41 * column + 59) + " " + std::to_string(39 * row + 158) + "\n";
}

class EntryProgram {
 public:
  // Starts on `file`, written first from `history` when one is given.
  explicit EntryProgram(std::filesystem::path file, const std::optional<DrawHistory>& history = {})
      : file_(std::move(file)) {
    if (history) {
      const Result<void> saved = saveHistoryFile(file_, *history);
      EXPECT_TRUE(saved) << saved.error().message();
    }
    restart();
  }

  // Ends the program and starts it again on the same file.
  void restart() {
    app_.reset();
    Options options;
    options.timeOfDay = TimeOfDay{12, 34, 56, 78};
    app_ = std::make_unique<Application>(options, file_);
    system().processPending();
  }

  ui::WindowSystem& system() { return app_->system(); }
  AppState& state() { return app_->state(); }
  const std::filesystem::path& file() const { return file_; }

  void run(std::string_view script) {
    const Result<std::vector<ScriptAction>> parsed = parseScript(script, "test.txt");
    ASSERT_TRUE(parsed) << parsed.error().message();
    const Result<RunOutcome> done =
        runScriptActions(*parsed, "test.txt", system(), state(),
                         [&](const Error& failure) { failures_ += failure.message() + "\n"; });
    ASSERT_TRUE(done) << done.error().message();
  }
  // The lines of the script runs so far that failed, one line each.
  const std::string& failures() const { return failures_; }

  const std::vector<gfx::DrawOp>& ops() { return system().activeScreen()->drawingLog().ops(); }
  std::string caption() { return system().activeScreen()->caption(); }
  std::string dialogCaption() {
    const ui::Dialog* dialog = system().activeDialog();
    return dialog != nullptr ? dialog->caption() : "(none)";
  }

 private:
  std::filesystem::path file_;
  std::unique_ptr<Application> app_;
  std::string failures_;
};

// The texts drawn at (x, y) from op `from` on, in order.
inline std::vector<gfx::TextOp> textsAt(const std::vector<gfx::DrawOp>& ops, int x, int y,
                                        std::size_t from = 0) {
  std::vector<gfx::TextOp> found;
  for (std::size_t i = from; i < ops.size(); ++i) {
    if (const auto* text = std::get_if<gfx::TextOp>(&ops[i]);
        text && text->x == x && text->y == y) {
      found.push_back(*text);
    }
  }
  return found;
}

// The colours of the frames drawn from (x1, y1) to (x2, y2) with pen `width`
// from op `from` on: one per frame, found by its first side.
inline std::vector<gfx::Color> framesAt(const std::vector<gfx::DrawOp>& ops, int x1, int y1, int x2,
                                        int y2, int width, std::size_t from = 0) {
  std::vector<gfx::Color> found;
  for (std::size_t i = from; i < ops.size(); ++i) {
    const auto* line = std::get_if<gfx::LineOp>(&ops[i]);
    if (line && line->x1 == x1 && line->y1 == y1 && line->x2 == x2 && line->y2 == y1 &&
        line->pen.width == width && i + 3 < ops.size()) {
      const auto* side = std::get_if<gfx::LineOp>(&ops[i + 1]);
      if (side && side->x2 == x2 && side->y2 == y2) found.push_back(line->pen.color);
    }
  }
  return found;
}

// The slot texts, slots 1..6, as the latest refresh drew them.
inline std::vector<std::string> slotTexts(const std::vector<gfx::DrawOp>& ops) {
  std::vector<std::string> texts;
  for (int slot = 1; slot <= 6; ++slot) {
    const auto drawn = textsAt(ops, 48 * slot + 4, 77);
    texts.push_back(drawn.empty() ? "(none)" : drawn.back().text);
  }
  return texts;
}

}  // namespace mirrabel::testing
