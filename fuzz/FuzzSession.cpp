/*
 * Plays event actions against the whole program inside a temporary folder and looks for faults
 * after each one. The constructor moves the environment and working directory into the folder
 * before it starts the program, and the destructor puts them back. An action goes through act(),
 * which records it, runs it, then checks the program, the history file and the folder, and starts
 * the program again if it has quit. Faults travel as strings, empty for none, and the first one
 * found ends the action. The environment and working directory belong to the process, so sessions
 * must not overlap.
 */
#include "fuzz/FuzzSession.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

#include "analysis/RandomSet.h"
#include "app/ScriptRunner.h"
#include "app/SingleInstance.h"
#include "fuzz/ProgramInvariants.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"
#include "history/TicketBookFile.h"
#include "platform/Dialog.h"
#include "platform/Window.h"

namespace mirrabel::fuzz {

namespace {

namespace fs = std::filesystem;

// Compares the ring as it is stored: the same draws at another head or lap count as different.
bool sameDraws(const DrawHistory& a, const DrawHistory& b) {
  return a.ringHead == b.ringHead && a.ringLaps == b.ringLaps && a.keptBytes == b.keptBytes &&
         a.recentRing == b.recentRing && a.archive == b.archive;
}

// Decides both which outputs checkFiles() expects and which failed script lines count as faults,
// so a kind that writes a file has to be listed here.
bool writesFile(const ScriptAction& action) {
  using Kind = ScriptAction::Kind;
  return action.kind == Kind::Shot || action.kind == Kind::Ops || action.kind == Kind::State ||
         action.kind == Kind::Speech;
}

[[noreturn]] void cannotSetUp(const std::string& what) {
  std::fprintf(stderr, "fuzz session: cannot %s\n", what.c_str());
  std::abort();
}

}  // namespace

// A new folder holds no history file, so the first start() must find the built-in draws in the
// store.
FuzzSession::FuzzSession() : lastSeen_(shippedDrawHistory()) {
  // Read before TMPDIR is changed below, so the folder lies under the system's own temporary
  // folder.
  std::string name = (fs::temp_directory_path() / "mirrabel-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so from here on `name` is the real path.
  if (mkdtemp(name.data()) == nullptr) cannotSetUp("make a folder under " + name);
  folder_ = name;
  // The "data" folder is not made here; checkFiles() accepts it once it appears.
  historyFile_ = folder_ / "data" / "draw_history.bin";
  std::error_code error;
  for (const char* sub : {"home", "tmp", "work"}) {
    if (!fs::create_directory(folder_ / sub, error)) cannotSetUp(std::string("make ") + sub);
  }
  const std::pair<const char*, fs::path> moved[] = {
      {"HOME", folder_ / "home"},
      {"XDG_DATA_HOME", folder_ / "home" / "data"},
      {"XDG_CONFIG_HOME", folder_ / "home" / "config"},
      {"XDG_CACHE_HOME", folder_ / "home" / "cache"},
      {"TMPDIR", folder_ / "tmp"},
  };
  for (const auto& [variable, path] : moved) {
    const char* value = std::getenv(variable);
    // Copied before setenv, which may invalidate the pointer from getenv. An unset variable is
    // kept as nullopt, so the destructor can unset it again instead of leaving it empty.
    previousEnvironment_.emplace_back(variable,
                                      value ? std::optional<std::string>(value) : std::nullopt);
    setenv(variable, path.c_str(), 1);
  }
  previousDirectory_ = fs::current_path();
  fs::current_path(folder_ / "work");
  if (std::string fault = start(); !fault.empty()) cannotSetUp("start the program: " + fault);
}

FuzzSession::~FuzzSession() {
  // The program ends while its folder and environment are still in place.
  app_.reset();
  std::error_code ignored;
  // Leaves the session's folder before it is removed; errors are dropped because a destructor must
  // not throw.
  fs::current_path(previousDirectory_, ignored);
  for (const auto& [variable, value] : previousEnvironment_) {
    if (value) {
      setenv(variable.c_str(), value->c_str(), 1);
    } else {
      unsetenv(variable.c_str());
    }
  }
  fs::remove_all(folder_, ignored);
}

std::string FuzzSession::start() {
  // Assigning alone would build the new program while the old one still lived, with both on the
  // same history file.
  app_.reset();
  Options options;
  // Each start gets the same time of day, so it does not differ between a run and its replay.
  options.timeOfDay = TimeOfDay{12, 34, 56, 78};
  app_ = std::make_unique<Application>(options, historyFile_);
  system().processPending();
  if (app_->historyProblem()) {
    return "the history file was not used: " + app_->historyProblem()->message();
  }
  if (!sameDraws(state().store.history(), lastSeen_)) {
    return "the program started with other draws than it held before";
  }
  return {};
}

void FuzzSession::echoTo(const std::filesystem::path& path) {
  echo_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
}

std::string FuzzSession::act(const EventAction& action) {
  // Comes before run(), which uses the count of played actions as the line number.
  played_.push_back(action);
  // std::endl flushes, so the line has left the stream's buffer if the action crashes the process.
  if (echo_) *echo_ << eventLine(action) << std::endl;
  if (std::string fault = run(action); !fault.empty()) return fault;
  if (std::string fault = findProgramFault(state(), system()); !fault.empty()) return fault;
  if (const ui::Dialog* dialog = system().activeDialog();
      dialog != nullptr && dialog->caption() == "Draw Not Saved") {
    return "a save in the session's own folder failed";
  }
  if (std::string fault = checkHistoryFile(); !fault.empty()) return fault;
  if (std::string fault = checkFiles(); !fault.empty()) return fault;
  // Any action may have ended the program, not just Quit. Restarting comes after the checks
  // because checkHistoryFile() brings lastSeen_ up to date, and start() compares against it.
  if (system().hasQuit()) return start();
  return {};
}

std::string FuzzSession::run(const EventAction& action) {
  ui::WindowSystem& windows = system();
  switch (action.kind) {
    case EventAction::Kind::Script: {
      ScriptAction line = action.script;
      line.line = static_cast<int>(played_.size());
      // Noted before the line runs and kept for the whole session, since the file stays in the
      // folder.
      if (writesFile(line)) outputs_.insert(fs::current_path() / line.text);
      std::string failed;
      const Result<RunOutcome> done =
          runScriptActions({line}, "fuzz", app_->handlers(),
                           [&](const Error& failure) { failed = failure.message(); });
      // A button or menu item that is not there, a greyed item, or a click
      // off the screen is refused as the program refuses it in a script; a
      // file the program cannot write in its own folder is a fault.
      if (writesFile(line)) {
        // A failure can come back as the result or through the callback, so both are looked at.
        if (!done) return done.error().message();
        if (!failed.empty()) return failed;
      }
      return {};
    }
    case EventAction::Kind::Command: {
      // A level past the top of the stack names no window: nothing happens.
      const std::vector<ui::Window*> stack = windows.windows();
      // With two windows on the stack, levels 0 and 1 are delivered and level 2 does nothing.
      if (action.level < 0) {
        windows.postCommand(*windows.activeScreen(), action.command);
      } else if (static_cast<std::size_t>(action.level) < stack.size()) {
        windows.postCommand(*stack[static_cast<std::size_t>(action.level)], action.command);
      }
      break;
    }
    case EventAction::Kind::Send:
      windows.sendCommand(action.command);
      break;
    case EventAction::Kind::Press:
      windows.mouseDown(action.from);
      windows.mouseUp(action.from);
      break;
    case EventAction::Kind::Drag:
      windows.mouseDown(action.from);
      // Pending work runs between the steps, so the move and the release meet whatever the press
      // changed.
      windows.processPending();
      windows.mouseMove(action.to);
      windows.processPending();
      windows.mouseUp(action.to);
      break;
    case EventAction::Kind::BackTab:
      windows.keyDown(ui::Key::BackTab);
      break;
    case EventAction::Kind::Quit:
      windows.quit();
      break;
    case EventAction::Kind::Restart:
      // Has to return, not break: `windows` was taken from the program that start() has just
      // replaced.
      return start();
  }
  windows.processPending();
  return {};
}

std::string FuzzSession::checkHistoryFile() {
  const DrawHistory& held = state().store.history();
  if (sameDraws(held, lastSeen_)) return {};
  // Updated before the file is read, so one change is checked once even when the file turns out
  // wrong.
  lastSeen_ = held;
  const Result<std::optional<DrawHistory>> loaded = loadHistoryFile(historyFile_);
  // The load may fail or may succeed without a block; both are faults once the draws have changed.
  if (!loaded || !loaded->has_value()) {
    return "the store changed but the history file does not hold a block";
  }
  if (!sameDraws(**loaded, held)) return "the history file holds other draws than the store";
  return {};
}

// Works from a list of what may exist. Folders must match exactly, so a "cache" folder made inside
// "home" is reported although "home" itself is expected.
std::string FuzzSession::checkFiles() {
  const std::set<fs::path> folders{folder_ / "home", folder_ / "tmp", folder_ / "work",
                                   historyFile_.parent_path()};
  // Beside the history file: the draws before its last changes, the lock,
  // and the ticket book with its backup.
  const fs::path book = ticketBookOf(historyFile_);
  std::set<fs::path> historyFiles{historyFile_, instanceLockPath(historyFile_), book,
                                  ticketBookBackupOf(book), stagedTicketBookOf(book)};
  for (const fs::path& backup : historyBackupsOf(historyFile_)) historyFiles.insert(backup);
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder_, error), end; it != end; it.increment(error)) {
    const fs::path& path = it->path();
    const bool expected = it->is_directory()
                              ? folders.contains(path)
                              : historyFiles.contains(path) || outputs_.contains(path);
    // The path is given relative to the folder, whose name differs in each session, so the same
    // fault reads the same on replay.
    if (!expected) return "the program wrote " + path.lexically_relative(folder_).string();
  }
  // A failed step turns the iterator into the end iterator, so the loop stops quietly and the
  // error has to be tested afterwards.
  if (error) return "cannot look through the session's folder: " + error.message();
  return {};
}

std::string replayEventScript(const EventScript& script) {
  FuzzSession session;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (std::string fault = session.act(script[i]); !fault.empty()) {
      // A fault in the third action reads like "action 3 (button 12): ...".
      return "action " + std::to_string(i + 1) + " (" + eventLine(script[i]) + "): " + fault;
    }
  }
  return {};
}

}  // namespace mirrabel::fuzz
