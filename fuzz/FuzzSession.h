#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "fuzz/EventScript.h"
#include "history/DrawHistory.h"

namespace mirrabel::fuzz {

// The whole program started headless in a folder of its own under the
// system's temporary folder, driven one event action at a time and checked
// after each. The history file lies in that folder, and the home, data,
// configuration, cache and temporary folders and the working folder are
// moved into it for the session, so that everything the program writes,
// wherever it would go, lands where the session can see it.
class FuzzSession {
 public:
  FuzzSession();
  ~FuzzSession();
  FuzzSession(const FuzzSession&) = delete;
  FuzzSession& operator=(const FuzzSession&) = delete;

  // Runs the action and checks the program (findProgramFault), the files in
  // the folder and the history file; returns empty, or the fault in one line.
  // Once the program has ended it is started again on the same history file,
  // and the draws it reads must be the draws it held.
  std::string act(const EventAction& action);

  // From now on each action is also written to `path` as a line of an event
  // script before it runs, so that a run that crashes leaves its script.
  void echoTo(const std::filesystem::path& path);

  ui::WindowSystem& system() { return app_->system(); }
  AppState& state() { return app_->state(); }
  // The draft of the open entry screen, or null.
  const EntryDraft* entryDraft() { return state().entryDraft ? &*state().entryDraft : nullptr; }
  // Every action run so far, in order.
  const EventScript& played() const { return played_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::string run(const EventAction& action);
  std::string start();
  std::string checkFiles();
  std::string checkHistoryFile();

  std::filesystem::path folder_;
  std::filesystem::path historyFile_;
  std::filesystem::path previousDirectory_;
  std::vector<std::pair<std::string, std::optional<std::string>>> previousEnvironment_;
  std::unique_ptr<Application> app_;
  // The draws as last seen in the store; the history file must hold them
  // once they differ from the built-in draws.
  DrawHistory lastSeen_;
  // The files that script actions asked for, in the working folder.
  std::set<std::filesystem::path> outputs_;
  EventScript played_;
  std::unique_ptr<std::ofstream> echo_;
};

// Runs the script in a new session; returns empty, or the first fault with
// the number of its action (1-based) and its line.
std::string replayEventScript(const EventScript& script);

}  // namespace mirrabel::fuzz
