#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/Application.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "core/CommandIds.h"
#include "core/ScreenModes.h"
#include "history/DrawHistory.h"
#include "history/HistoryFile.h"
#include "platform/Dialog.h"
#include "platform/DrawingLog.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "screen_mode_print.h"
#include "temp_folder.h"

namespace mirrabel::testing {

using fixtures::TempFolder;

// How a script run ended, as the program would report it: the exit code,
// and the lines on standard error (the failures of lines that ran on, then
// the error that stopped the script), one a line.
struct ScriptOutcome {
  int exitCode = 0;
  std::string message;
};

// The started program with a fixed clock, driven like a user through the
// script runner. Its history file lies in its own temporary folder.
class DrivenProgram {
 public:
  // No history file yet: the shipped draws.
  DrivenProgram() : historyFile_(folder_.path() / "draw_history.bin") { start(); }
  // Started with `history` in its history file.
  explicit DrivenProgram(const DrawHistory& history)
      : historyFile_(folder_.path() / "draw_history.bin") {
    startOn(history);
  }
  // Started on the history file `file` as it is.
  explicit DrivenProgram(std::filesystem::path file) : historyFile_(std::move(file)) { start(); }
  // Started with `history` written to `file`, for a test that puts the file
  // on a file system of its own.
  DrivenProgram(std::filesystem::path file, const DrawHistory& history)
      : historyFile_(std::move(file)) {
    startOn(history);
  }

  Application& app() { return *app_; }
  ui::WindowSystem& system() { return app_->system(); }
  AppState& state() { return app_->state(); }

  // Runs script lines; returns the outcome.
  ScriptOutcome tryRun(std::string_view script) {
    const Result<std::vector<ScriptAction>> parsed = parseScript(script, "test.txt");
    if (!parsed) return {2, parsed.error().message()};
    ScriptOutcome outcome;
    auto say = [&](const Error& line) {
      outcome.message += (outcome.message.empty() ? "" : "\n") + line.message();
    };
    const Result<RunOutcome> done = runScriptActions(*parsed, "test.txt", app_->handlers(), say);
    if (!done) {
      say(done.error());
      return {2, outcome.message};
    }
    outcome.exitCode = *done == RunOutcome::Done ? 0 : 1;
    return outcome;
  }
  // Runs script lines that must succeed.
  void run(std::string_view script) {
    const ScriptOutcome outcome = tryRun(script);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
  }

  std::vector<std::string> captions() {
    std::vector<std::string> result;
    for (ui::Window* window : system().windows()) result.push_back(window->caption());
    return result;
  }
  std::vector<int> greyedIn(std::size_t windowIndex) {
    return system().windows().at(windowIndex)->greyedCommands();
  }
  std::string dialogCaption() {
    const ui::Dialog* dialog = system().activeDialog();
    return dialog != nullptr ? dialog->caption() : "(none)";
  }

  ui::Window& activeScreen() { return *system().activeScreen(); }
  std::string caption() { return activeScreen().caption(); }
  // The active screen's log, which its next paint or refresh changes.
  const gfx::DrawingLog& activeLog() { return activeScreen().drawingLog(); }

  const std::filesystem::path& historyFile() const { return historyFile_; }
  // Ends the program and starts it again on its history file.
  void restart() {
    app_.reset();
    start();
  }
  // Ends the program and starts it again with `history` in its history file.
  void restartOn(const DrawHistory& history) {
    app_.reset();
    startOn(history);
  }

  // Before the members below: the history file's path is made from it, and
  // it is removed with all it holds after the program ends.
  TempFolder folder_;

 private:
  void start() {
    Options options;
    options.timeOfDay = TimeOfDay{12, 34, 56, 78};
    app_ = std::make_unique<Application>(options, historyFile_);
    system().processPending();
  }
  // Also started when the file cannot be written, so that the test fails on
  // the problem and not on a missing program.
  void startOn(const DrawHistory& history) {
    const Result<void> saved = saveHistoryFile(historyFile_, history);
    EXPECT_TRUE(saved) << saved.error().message();
    start();
    EXPECT_FALSE(app_->historyProblem()) << app_->historyProblem()->message();
  }

  std::filesystem::path historyFile_;
  std::unique_ptr<Application> app_;
};

class DrivenProgramTest : public ::testing::Test, public DrivenProgram {};

// What the main menu greys while a screen lies over it: About and the ten
// help items.
inline const std::vector<int> kMainMenuGreyed{cmd::kAbout,
                                              cmd::kFrequencyAnalyzerHelp,
                                              cmd::kRegressionAnalyzerHelp,
                                              cmd::kConjunctionAnalyzerHelp,
                                              cmd::kOverdueChartHelp,
                                              cmd::kFrequencyChartMainHelp,
                                              cmd::kPatternsHelp,
                                              cmd::kEntryMainHelp,
                                              cmd::kTrendGraphMainHelp,
                                              cmd::kSkippingHabitHelp,
                                              cmd::kRandomNumbersHelp};

}  // namespace mirrabel::testing
