#include "app/ScriptRunner.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/Handlers.h"
#include "app/ProtectedFiles.h"
#include "app/ScreenTable.h"
#include "app/StateJson.h"
#include "base/AtomicFile.h"
#include "base/Quoted.h"
#include "core/ScreenModes.h"
#include "platform/Dialog.h"
#include "platform/Key.h"
#include "platform/Window.h"
#include "platform/png/Png.h"
#include "screens/EntryGridGeometry.h"

namespace mirrabel {

namespace {

std::string positionText(Point at) {
  return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

// One line a thing said (none holds a line break).
std::string transcriptText(const std::vector<std::string>& said) {
  std::string text;
  for (const std::string& sentence : said) text += sentence + '\n';
  return text;
}

class Runner {
 public:
  explicit Runner(Handlers& handlers)
      : handlers_(handlers), system_(handlers.system()), state_(handlers.values()) {}

  // The error (without the line prefix) when the line cannot run; a failure
  // of what it asked for goes to failures_ instead.
  Result<void> run(const ScriptAction& action) {
    switch (action.kind) {
      case ScriptAction::Kind::Button:
        return pressButton(action.command);
      case ScriptAction::Kind::Menu:
        return chooseMenu(action.command);
      case ScriptAction::Kind::Click:
        return clickClient(action.x, action.y);
      case ScriptAction::Kind::ScreenClick:
        return clickScreen({action.x, action.y});
      case ScriptAction::Kind::PickNumber:
        return pickNumber(action.number);
      case ScriptAction::Kind::AsOf:
        return handlers_.showAsOf(action.draw);
      case ScriptAction::Kind::Key:
        system_.keyDown(*ui::keyFromName(action.text));
        return {};
      case ScriptAction::Kind::Chance:
        handlers_.showChance(action.on);
        return {};
      case ScriptAction::Kind::Ticket:
        return handlers_.chooseTicket(action.text);
      case ScriptAction::Kind::Shot:
      case ScriptAction::Kind::Ops:
      case ScriptAction::Kind::State:
      case ScriptAction::Kind::Speech:
        return writeOutput(action);
    }
    return {};
  }

  // Public because FailureListener calls it from outside, for failures the program shows by
  // itself.
  void noteFailure(std::string message) { failures_.push_back(std::move(message)); }
  // The failures of the line just run, and none for the next.
  std::vector<std::string> takeFailures() { return std::exchange(failures_, {}); }

 private:
  // An output that would replace the history file or one of its companions
  // cannot run at all; one that fails to be written is a failure of the line.
  Result<void> writeOutput(const ScriptAction& action) {
    if (Result<void> allowed = refuseProtectedOutput(action.text, state_.historyFile); !allowed) {
      return allowed;
    }
    // Checked again where the writer lands, so that nothing renamed into
    // place meanwhile can put the output on the history.
    const OutputGuard guard = protectedFilesGuard(action.text, state_.historyFile);
    if (action.kind == ScriptAction::Kind::Shot) {
      note(gfx::writePng(system_.compose(), action.text, guard));
    } else if (action.kind == ScriptAction::Kind::Ops) {
      note(writeOutputAtomically(action.text, system_.activeScreen()->drawingLog().toJsonLines(),
                                 guard));
    } else if (action.kind == ScriptAction::Kind::Speech) {
      note(writeOutputAtomically(
          action.text, transcriptText(handlers_.services().speech.takeTranscript()), guard));
    } else {
      note(writeOutputAtomically(action.text, stateJson(state_, system_), guard));
    }
    return {};
  }

  void note(const Result<void>& done) {
    if (!done) noteFailure(done.error().message());
  }

  // Finds the button by id but presses it with the mouse at its centre, so the press goes the way
  // of a user's click. An open dialog is searched first. The screen's own buttons are then looked
  // up only to word the error: if the dialog lacks button 5 and the screen has it, the message
  // says that it lies under the dialog.
  Result<void> pressButton(int id) {
    ui::Window& screen = *system_.activeScreen();
    if (ui::Dialog* dialog = system_.activeDialog()) {
      if (ui::Button* button = dialog->button(id)) {
        press(button->centreOnScreen());
        return {};
      }
      if (screen.button(id) != nullptr) {
        return Error("push button " + std::to_string(id) + " of " + quotedName(screen.caption()) +
                     " lies under the open dialog " + quotedName(dialog->caption()) +
                     ", which takes every press until it is closed");
      }
      return Error("no push button " + std::to_string(id) + " in the open dialog " +
                   quotedName(dialog->caption()) + " or the active screen");
    }
    ui::Button* button = screen.button(id);
    if (button == nullptr) {
      return Error("no push button " + std::to_string(id) +
                   " in the open dialog or the active screen");
    }
    press(button->centreOnScreen());
    return {};
  }

  // NotFound and Blocked end the script with an error. Greyed is noted as a failure and returns
  // success, so the next line still runs.
  Result<void> chooseMenu(int command) {
    ui::Window& screen = *system_.activeScreen();
    const std::string item = "menu item " + std::to_string(command);
    switch (system_.chooseMenuCommand(screen, command)) {
      case ui::MenuChoice::Chosen:
        return {};
      case ui::MenuChoice::NotFound:
        return Error("no " + item + " in the menu of " + quotedName(screen.caption()));
      case ui::MenuChoice::Greyed:
        noteFailure(item + " of " + quotedName(screen.caption()) +
                    " is greyed: nothing was chosen");
        return {};
      case ui::MenuChoice::Blocked:
        // Leaves the switch to find the cause: the open dialog is named if there is one, otherwise
        // the error is a general one.
        break;
    }
    if (const ui::Dialog* dialog = system_.activeDialog()) {
      return Error(item + " of " + quotedName(screen.caption()) + " lies under the open dialog " +
                   quotedName(dialog->caption()) + ", which takes every press until it is closed");
    }
    return Error(item + " of " + quotedName(screen.caption()) + " cannot be chosen now");
  }

  Result<void> clickClient(int x, int y) {
    const Point at = system_.activeScreen()->clientToScreen({x, y});
    if (!isOnScreen(at)) {
      return Error("client position " + positionText({x, y}) + " lies outside the screen");
    }
    return pressUnlessBlocked(at);
  }

  Result<void> clickScreen(Point at) {
    if (!isOnScreen(at)) {
      return Error("screen position " + positionText(at) + " lies outside the 640 x 480 screen");
    }
    return pressUnlessBlocked(at);
  }

  // A click on the centre of the number's cell of the entry grid (the entry
  // screen's or the picker's).
  Result<void> pickNumber(int number) {
    const ui::Window* screen = system_.activeScreen();
    if (!state_.entryDraft) {
      return Error("pick " + std::to_string(number) + " needs the entry screen " +
                   quotedName(screenRow(ScreenMode::DrawEntry).caption) + " or the picker " +
                   quotedName(screenRow(ScreenMode::NewTicket).caption) + ", not " +
                   quotedName(system_.activeScreen()->caption()));
    }
    const Rect cell = entryCellOutline(number);
    return pressUnlessBlocked(
        screen->clientToScreen({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}));
  }

  // An open dialog takes every press: one beside it reaches nothing.
  Result<void> pressUnlessBlocked(Point at) {
    if (const ui::Dialog* dialog = system_.activeDialog();
        dialog != nullptr && !dialog->frameOnScreen().contains(at)) {
      return Error("screen position " + positionText(at) + " lies outside the open dialog " +
                   quotedName(dialog->caption()) + ", which takes every press until it is closed");
    }
    press(at);
    return {};
  }

  static bool isOnScreen(Point at) {
    return at.x >= 0 && at.y >= 0 && at.x < ui::kScreenWidth && at.y < ui::kScreenHeight;
  }

  void press(Point at) {
    system_.mouseDown(at);
    system_.mouseUp(at);
  }

  Handlers& handlers_;
  ui::WindowSystem& system_;
  const AppState& state_;
  std::vector<std::string> failures_;
};

// Listens to the failures the program shows while the script runs, and
// stops listening when the run ends.
class FailureListener {
 public:
  FailureListener(ProgramServices& services, Runner& runner) : services_(services) {
    services_.failureShown = [&runner](const std::string& message) { runner.noteFailure(message); };
  }
  FailureListener(const FailureListener&) = delete;
  FailureListener& operator=(const FailureListener&) = delete;
  ~FailureListener() { services_.failureShown = nullptr; }

 private:
  ProgramServices& services_;
};

}  // namespace

Result<void> startScriptSpeech(const std::vector<ScriptAction>& actions, Handlers& handlers,
                               Speech::VoiceOpener voice) {
  Speech& speech = handlers.services().speech;
  if (std::any_of(actions.begin(), actions.end(), [](const ScriptAction& action) {
        return action.kind == ScriptAction::Kind::Speech;
      })) {
    speech.keepTranscript();
  }
  speech.setVoiceOpener(std::move(voice));
  Result<void> on = handlers.speak(true, SpeechChange::Unsaid);
  if (!on) {
    speech.setVoiceOpener(nullptr);
    (void)handlers.speak(true, SpeechChange::Unsaid);
  }
  return on;
}

Result<RunOutcome> runScriptActions(const std::vector<ScriptAction>& actions,
                                    const std::string& scriptName, Handlers& handlers,
                                    const std::function<void(const Error&)>& report) {
  ui::WindowSystem& system = handlers.system();
  Runner runner(handlers);
  const FailureListener listener(handlers.services(), runner);
  RunOutcome outcome = RunOutcome::Done;
  // The first line finds the main window painted, as a user does; a script
  // without a line leaves it unpainted, and its picture and surface unmade.
  if (!actions.empty()) system.processPending();
  // Without a voice to open, speech cannot fail to come on.
  if (!handlers.services().speech.hasBeenOn()) (void)startScriptSpeech(actions, handlers, nullptr);
  for (const ScriptAction& action : actions) {
    if (system.hasQuit()) break;
    const std::string where = printableName(scriptName) + ":" + std::to_string(action.line) + ": ";
    if (const Result<void> done = runner.run(action); !done) {
      return Error(where + done.error().message());
    }
    system.processPending();
    for (const std::string& failure : runner.takeFailures()) {
      report(Error(where + failure));
      outcome = RunOutcome::PartlyFailed;
    }
  }
  return outcome;
}

}  // namespace mirrabel
