/*
 * Runs the program either in a window or from a script. Both ways find the history file, claim it
 * for this process and build an Application, which loads the history, fills the state and opens
 * the main window. After that runWindow hands control to the message loop, while runScript plays
 * its parsed actions on the same window system. The lock is declared before the Application in
 * both, so it is destroyed after it.
 */
#include "shell/Application.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <variant>

#include "analysis/RandomSet.h"
#include "platform/WindowFrontEnd.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "resources/Pictures.h"
#include "shell/Dialogs.h"
#include "shell/MainWindow.h"
#include "shell/ProgramExit.h"
#include "shell/ScriptParser.h"
#include "shell/ScriptRunner.h"
#include "shell/Shortcuts.h"
#include "shell/SingleInstance.h"
#include "shell/UserPaths.h"

namespace mirrabel {

namespace {

void sayOnStderr(const std::string& line) {
  std::fprintf(stderr, "mirrabel: %s\n", line.c_str());
}

// Nothing when this process may go on; else the exit code: another instance
// already works on this history file.
std::optional<int> claimInstance(const std::filesystem::path& historyFile, bool tellWhy,
                                 InstanceLock& held) {
  LockAttempt attempt = acquireInstanceLock(instanceLockPath(historyFile));
  switch (attempt.outcome) {
    case LockOutcome::Acquired:
      // Ownership moves to the caller's variable, which lives until the run ends; attempt is gone
      // when this function returns.
      held = std::move(attempt.lock);
      return std::nullopt;
    case LockOutcome::HeldElsewhere:
      if (tellWhy) {
        sayOnStderr("another instance is already running with " + historyFile.string() +
                    "; nothing was done");
      }
      // Finding another instance is not an error, so the exit code is 0; tellWhy only decides
      // whether a line is printed.
      return 0;
    case LockOutcome::Unavailable:
      // A lock that cannot be tried does not stop the program: it warns and goes on with held
      // unchanged.
      sayOnStderr(attempt.problem + "; starting without the check for another instance");
      return std::nullopt;
  }
  return std::nullopt;
}

// Empty on success, else why the script cannot be read.
std::string readScriptFile(const std::string& path, std::string& text) {
  std::error_code error;
  // On some platforms a folder opens like a file and fails only on reading, so it is ruled out
  // first. If the check itself fails it gives false, and opening the file reports the problem.
  if (std::filesystem::is_directory(path, error))
    return "cannot read script " + path + ": it is a folder";
  std::ifstream file(path, std::ios::binary);
  if (!file) return "cannot read script " + path + ": " + std::strerror(errno);
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) return "cannot read script " + path + ": " + std::strerror(errno);
  return {};
}

// --time-of-day fixes what the clock reads, so that a run can be repeated.
TimeOfDayClock clockOf(const Options& options) {
  // The time is copied into the lambda, so the clock does not depend on options staying alive.
  if (options.timeOfDay) return [now = *options.timeOfDay] { return now; };
  return systemTimeOfDay;
}

}  // namespace

// state_ is built from loaded_, so loaded_ must be declared before it in the class.
Application::Application(const Options& options, const std::filesystem::path& historyFile)
    : loaded_(loadHistoryFile(historyFile)), state_(DrawStore(loaded_.history)) {
  state_.historyFile = historyFile;
  state_.screenMode = kMainMode;
  state_.clock = clockOf(options);
  // The clock seeds the generator, so it must be set before this call.
  state_.randomSet = generateRandomSet(state_.clock);
  state_.testedNumber = 1;
  // Both handlers capture this, so the Application must stay at its address while system_ can call
  // them.
  system_.setShortcutHandler([this](ui::Key key) { return handleShortcutKey(key, system_); });
  system_.setQuitHandler([this] { exitThroughScreens(state_, system_); });
  MainWindow& mainWindow = system_.open<MainWindow>(state_);
  // The message needs the main window as its parent, so it can open only now.
  if (!loaded_.message.empty()) {
    openMessageDialog(system_, mainWindow, "History File Not Used", loaded_.message);
  }
}

std::filesystem::path historyFileOf(const Options& options) {
  return options.dataFile ? std::filesystem::path(*options.dataFile) : defaultHistoryFile();
}

int runWindow(const Options& options) {
  const std::filesystem::path historyFile = historyFileOf(options);
  InstanceLock lock;
  if (auto exitCode = claimInstance(historyFile, false, lock)) return *exitCode;

  ui::sdl::SdlOptions sdlOptions;
  sdlOptions.scale = options.scale.value_or(0);
  sdlOptions.icon = &applicationIcon().pixels;
  sdlOptions.windowClass = MIRRABEL_DESKTOP_ID;
  ui::sdl::SdlFrontEndResult created = ui::sdl::SdlFrontEnd::create(sdlOptions);
  if (auto* error = std::get_if<ui::sdl::SdlError>(&created)) {
    sayOnStderr(error->message);
    return 2;
  }
  // The error case has returned above, so the pointer is there. created keeps owning the front end
  // and must outlive the message loop.
  auto& frontEnd = *std::get<std::unique_ptr<ui::sdl::SdlFrontEnd>>(created);

  Application application(options, historyFile);
  if (!application.historyProblem().empty()) sayOnStderr(application.historyProblem());
  ui::runMessageLoop(application.system(), frontEnd);
  return 0;
}

int runScript(const Options& options) {
  const std::filesystem::path historyFile = historyFileOf(options);
  InstanceLock lock;
  if (auto exitCode = claimInstance(historyFile, true, lock)) return *exitCode;

  const std::string& scriptName = options.actionPath;
  std::string text;
  // The script is read and parsed in full before the Application exists, so a faulty one ends with
  // exit code 2 before any action has run.
  if (std::string problem = readScriptFile(scriptName, text); !problem.empty()) {
    sayOnStderr(problem);
    return 2;
  }
  ScriptParseResult parsed = parseScript(text);
  if (auto* error = std::get_if<ScriptParseError>(&parsed)) {
    sayOnStderr(scriptName + ":" + std::to_string(error->line) + ": " + error->message);
    return 2;
  }

  Application application(options, historyFile);
  // A history problem is reported but does not stop the script.
  if (!application.historyProblem().empty()) sayOnStderr(application.historyProblem());
  const ScriptOutcome outcome =
      runScriptActions(std::get<std::vector<ScriptAction>>(parsed), scriptName,
                       application.system(), application.state());
  if (outcome.exitCode != 0) sayOnStderr(outcome.message);
  return outcome.exitCode;
}

}  // namespace mirrabel
