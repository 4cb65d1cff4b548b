#pragma once

#include <filesystem>
#include <optional>

#include "app/CommandLine.h"
#include "app/Handlers.h"
#include "app/RunOutcome.h"
#include "base/Result.h"
#include "core/AppState.h"
#include "history/HistoryFile.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// The running program after start-up: the working values built from the
// history file, and the window system with the main window shown.
class Application {
 public:
  Application(const Options& options, const std::filesystem::path& historyFile);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  ui::WindowSystem& system() { return system_; }
  AppState& state() { return state_; }
  Handlers& handlers() { return handlers_; }
  // Why the history file was not used, when it was not.
  const std::optional<Error>& historyProblem() const { return starting_.problem; }
  // The history file was used, though some of its draws hold numbers
  // outside their range.
  const std::optional<std::string>& historyWarning() const { return starting_.warning; }
  // The window's way to say it: a dialog over the main window, when there
  // was a problem.
  void showHistoryProblem();
  // Looks back from --as-of N's draw, when it was given; an N the history
  // does not hold is the error.
  [[nodiscard]] Result<void> showAsOf(const Options& options);

 private:
  StartingDraws starting_;
  AppState state_;
  Handlers handlers_;
  // After the state and the handlers: the windows refer to both and go first.
  ui::WindowSystem system_;
};

// The history file of this run: --data, or the per-user file.
Result<std::filesystem::path> historyFileOf(const Options& options);

// The ticket book of this run: --tickets FILE, or the book beside the
// history file.
Result<std::filesystem::path> ticketBookFileOf(const Options& options);

// The interactive program in an SDL window; an error without a display.
// Another instance working on the same history file ends the run at once
// with success and one line: a window there is brought to the front.
Result<RunOutcome> runWindow(const Options& options);
// The actions of the --script file without any display. The script is read
// and checked whole before anything runs. Another instance working on the
// same history file, a history file that could not be used, and every failed
// line are each said in one line on standard error and make it PartlyFailed.
Result<RunOutcome> runScript(const Options& options);

}  // namespace mirrabel
