#include "app/Application.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/RandomSet.h"
#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/NamedHistoryFile.h"
#include "app/Pictures.h"
#include "app/ScriptFile.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "app/SingleInstance.h"
#include "app/SpeechDispatcher.h"
#include "app/StandardError.h"
#include "app/UserPaths.h"
#include "app/WindowRaise.h"
#include "base/Quoted.h"
#include "base/SystemError.h"
#include "history/HistoryBackup.h"
#include "history/TicketBookFile.h"
#include "platform/WindowFrontEnd.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace mirrabel {

namespace {

// How a window or script run starts on its history file: the per-user
// folder is made at once, a --data file's folder only by its first save.
MissingFolder missingFolderOf(const Options& options) {
  return options.dataFile ? MissingFolder::LeaveUntilSave : MissingFolder::MakeWithParents;
}

// What the claim means for the run's saves: a lock that cannot be taken
// lets the run read but save nothing, said once; a folder that was not there
// is made, and its lock taken, by the first save.
void applyClaim(const InstanceClaim& claim, const std::filesystem::path& historyFile,
                LockHolder holder, Application& application) {
  AppState& state = application.state();
  if (!claim.changesRefused.empty()) {
    sayOnStderr(claim.changesRefused + "; the draws are shown, but no draw can be saved");
    if (state.savesRefused.empty()) state.savesRefused = claim.changesRefused;
  }
  if (!claim.folderLeft) return;
  auto lock = std::make_shared<std::optional<InstanceLock>>();
  application.handlers().services().prepareSave = [lock, historyFile, holder]() -> Result<void> {
    if (lock->has_value()) return {};
    InstanceClaim late = claimInstance(historyFile, holder, MissingFolder::MakeNow);
    if (late.heldElsewhere) {
      return Error("the draw was not saved: " + lockHolderText(instanceLockPath(historyFile)) +
                   " is working on " + quotedName(historyFile.string()) + " now");
    }
    if (!late.changesRefused.empty()) {
      return Error("the draw was not saved: " + late.changesRefused);
    }
    *lock = std::move(late.lock);
    return {};
  };
}

// The one line of a window start that found another instance on its
// history file: a window is brought to the front; a script, an import or a
// restore is named, and no window opens beside it.
std::string secondStartText(const std::filesystem::path& historyFile) {
  const std::filesystem::path lockFile = instanceLockPath(historyFile);
  const std::string holder = lockHolderText(lockFile);
  const std::string file = quotedName(historyFile.string());
  if (lockHolderOf(lockFile) != LockHolder::Window) {
    return holder + " is working on " + file + "; no window was opened";
  }
  const std::optional<std::filesystem::path> socket = raiseSocketPath(lockFile);
  if (socket && askWindowToRaise(*socket)) {
    return holder + " is already open on " + file + "; it was brought to the front";
  }
  return holder + " is already open on " + file + "; it could not be brought to the front";
}

// --time-of-day fixes what the clock reads, so that a run can be repeated.
TimeOfDayClock clockOf(const Options& options) {
  if (options.timeOfDay) return [now = *options.timeOfDay] { return now; };
  return systemTimeOfDay;
}

}  // namespace

Application::Application(const Options& options, const std::filesystem::path& historyFile)
    : starting_(startingDraws(historyFile)),
      state_(DrawStore(starting_.history)),
      handlers_(state_,
                ProgramServices{.clock = clockOf(options),
                                .today = localToday,
                                .failureShown = {},
                                .prepareSave = {},
                                .speech = {},
                                .narrator = {}},
                system_) {
  state_.historyFile = historyFile;
  state_.historyOnDisk = starting_.known;
  // A file that could not be read, or a broken one that could not be kept
  // aside, is never replaced in this run.
  if (!starting_.known && starting_.problem) state_.savesRefused = starting_.problem->message();
  state_.ticketBookFile =
      options.ticketBook ? std::filesystem::path(*options.ticketBook) : ticketBookOf(historyFile);
  state_.screenMode = ScreenMode::Main;
  state_.randomSet = generateRandomSet(handlers_.services().clock);
  state_.testedNumber = 1;
  state_.chanceShown = options.chance;
  system_.setShortcutHandler([this](ui::Key key) { return handlers_.shortcutKey(key); });
  system_.setQuitHandler([this] { return handlers_.quit(); });
  system_.setFocusListener([this](const std::string& text) { handlers_.focusMoved(text); });
  system_.open<MainWindow>(handlers_);
}

Result<void> Application::showAsOf(const Options& options) {
  if (!options.asOf) return {};
  const Result<void> shown = handlers_.showAsOf(*options.asOf);
  if (!shown) return Error("--as-of: " + shown.error().message());
  system_.processPending();
  return {};
}

void Application::showHistoryProblem() {
  if (!starting_.problem) return;
  openMessageDialog(system_, *system_.mainWindow(), "History File Not Used",
                    starting_.problem->message());
}

Result<std::filesystem::path> ticketBookFileOf(const Options& options) {
  if (options.ticketBook) return std::filesystem::path(*options.ticketBook);
  const Result<std::filesystem::path> historyFile = historyFileOf(options);
  if (!historyFile) return historyFile.error();
  return ticketBookOf(*historyFile);
}

Result<std::filesystem::path> historyFileOf(const Options& options) {
  if (options.dataFile) return std::filesystem::path(*options.dataFile);
  return defaultHistoryFile();
}

// The history file of a window or script run, once it is known to be usable,
// and what to say of a --data file that is new, once this run is the one
// instance on it (a second window start says one line only).
struct StartingFile {
  std::filesystem::path path;
  std::optional<std::string> note;
};

Result<StartingFile> startingHistoryFile(const Options& options) {
  Result<std::filesystem::path> historyFile = historyFileOf(options);
  if (!historyFile) return historyFile.error();
  StartingFile starting{*historyFile, std::nullopt};
  if (options.dataFile) {
    Result<std::optional<std::string>> checked = checkNamedHistoryFile(*historyFile);
    if (!checked) return checked.error();
    starting.note = std::move(*checked);
  }
  return starting;
}

Result<RunOutcome> runWindow(const Options& options) {
  const Result<StartingFile> starting = startingHistoryFile(options);
  if (!starting) return starting.error();
  const std::filesystem::path& historyFile = starting->path;
  // The first window comes to the front and this start asked for nothing else.
  const InstanceClaim claim =
      claimInstance(historyFile, LockHolder::Window, missingFolderOf(options));
  if (claim.heldElsewhere) {
    sayOnStderr(secondStartText(historyFile));
    return RunOutcome::Done;
  }
  if (starting->note) sayOnStderr(*starting->note);

  // An as-of draw the history does not hold is refused before a window opens.
  Application application(options, historyFile);
  applyClaim(claim, historyFile, LockHolder::Window, application);
  // What a dialog says failed is said whole on standard error too: the
  // dialog shortens a path too long for its lines.
  application.handlers().services().failureShown = [](const std::string& failure) {
    sayOnStderr(failure);
  };
  if (Result<void> shown = application.showAsOf(options); !shown) return shown.error();

  ui::sdl::SdlOptions sdlOptions;
  sdlOptions.scale = options.scale.value_or(0);
  sdlOptions.icon = &applicationIcon().pixels;
  sdlOptions.windowClass = MIRRABEL_DESKTOP_ID;
  Result<std::unique_ptr<ui::sdl::SdlFrontEnd>> frontEnd = ui::sdl::SdlFrontEnd::create(sdlOptions);
  if (!frontEnd) return frontEnd.error();
  if (options.scale && (*frontEnd)->scale() < *options.scale) {
    sayOnStderr("--scale " + std::to_string(*options.scale) + " is larger than the display; " +
                "the window is shown at scale " + std::to_string((*frontEnd)->scale()));
  }

  // Without the socket a second start only says that this window is open.
  std::unique_ptr<RaiseListener> raiseListener;
  if (const auto socket = raiseSocketPath(instanceLockPath(historyFile))) {
    ui::sdl::SdlFrontEnd* window = frontEnd->get();
    Result<std::unique_ptr<RaiseListener>> listening =
        RaiseListener::listen(*socket, [window] { return window->requestRaise(); });
    if (listening) raiseListener = std::move(*listening);
  }

  if (application.historyProblem()) sayOnStderr(application.historyProblem()->message());
  if (application.historyWarning()) sayOnStderr(*application.historyWarning());
  application.showHistoryProblem();
  // The Speech item looks for the speech service too, when first chosen.
  Speech& speech = application.handlers().services().speech;
  speech.setVoiceOpener([] { return openSpeechDispatcher(); });
  RunOutcome outcome = RunOutcome::Done;
  if (options.speak) {
    if (Result<void> on = application.handlers().speak(true, SpeechChange::Unsaid); !on) {
      sayOnStderr(on.error().message());
      outcome = RunOutcome::PartlyFailed;
    }
  }
  ui::runMessageLoop(application.system(), **frontEnd);
  return outcome;
}

Result<RunOutcome> runScript(const Options& options) {
  const std::string& scriptName = options.actionPath;
  const Result<std::string> text = readScriptFile(scriptName);
  if (!text) return text.error();
  const Result<std::vector<ScriptAction>> actions = parseScript(*text, scriptName);
  if (!actions) return actions.error();

  const Result<StartingFile> starting = startingHistoryFile(options);
  if (!starting) return starting.error();
  if (starting->note) sayOnStderr(*starting->note);
  const std::filesystem::path& historyFile = starting->path;
  const InstanceClaim claim =
      claimInstance(historyFile, LockHolder::Script, missingFolderOf(options));
  if (claim.heldElsewhere) {
    sayOnStderr(lockHolderText(instanceLockPath(historyFile)) + " is already working on " +
                quotedName(historyFile.string()) + "; the script was not run");
    return RunOutcome::PartlyFailed;
  }

  Application application(options, historyFile);
  applyClaim(claim, historyFile, LockHolder::Script, application);
  RunOutcome outcome = RunOutcome::Done;
  // The script runs on the built-in draws, not the ones asked for; the
  // problem is its one line, and no dialog waits for a press the script
  // was not written to make.
  if (application.historyProblem()) {
    sayOnStderr(application.historyProblem()->message());
    outcome = RunOutcome::PartlyFailed;
  }
  if (application.historyWarning()) sayOnStderr(*application.historyWarning());
  if (Result<void> shown = application.showAsOf(options); !shown) return shown.error();
  if (options.speak) {
    const Result<void> voiced =
        startScriptSpeech(*actions, application.handlers(), [] { return openSpeechDispatcher(); });
    if (!voiced) {
      sayOnStderr(voiced.error().message());
      outcome = RunOutcome::PartlyFailed;
    }
  }
  const Result<RunOutcome> ran =
      runScriptActions(*actions, scriptName, application.handlers(),
                       [](const Error& failure) { sayOnStderr(failure.message()); });
  if (!ran) return ran.error();
  return *ran == RunOutcome::Done ? outcome : *ran;
}

}  // namespace mirrabel
