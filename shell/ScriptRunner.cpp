/*
 * Plays parsed script actions against the window system, one at a time. runScriptActions lets
 * pending messages settle, then hands each action to a Runner, which turns buttons and clicks into
 * mouse events, passes keys and menu commands on, and writes pictures, drawing logs and state to
 * files. Pending messages are processed again after each successful action, so the next one meets
 * the windows as the last one left them.
 */
#include "shell/ScriptRunner.h"

#include <string>

#include "base/AtomicFile.h"
#include "platform/Dialog.h"
#include "platform/Key.h"
#include "platform/Png.h"
#include "platform/Window.h"
#include "shell/StateJson.h"

namespace mirrabel {

namespace {

class Runner {
 public:
  Runner(ui::WindowSystem& system, const AppState& state) : system_(system), state_(state) {}

  // The error without the line prefix.
  Result<void> run(const ScriptAction& action) {
    switch (action.kind) {
      case ScriptAction::Kind::Button:
        return pressButton(action.id);
      case ScriptAction::Kind::Menu:
        return chooseMenu(action.id);
      case ScriptAction::Kind::Click:
        return clickClient(action.x, action.y);
      case ScriptAction::Kind::ScreenClick:
        return clickScreen({action.x, action.y});
      case ScriptAction::Kind::Key:
        // The dereference relies on the parser, which lets through only names that isScriptKeyName
        // accepts.
        system_.keyDown(*ui::keyFromName(action.text));
        return {};
      case ScriptAction::Kind::Shot:
        return gfx::writePng(system_.compose(), action.text);
      case ScriptAction::Kind::Ops:
        return writeFileAtomically(action.text, system_.activeScreen()->drawingLog().toJsonLines());
      case ScriptAction::Kind::State:
        return writeFileAtomically(action.text, stateJson(state_, system_));
    }
    return {};
  }

 private:
  Result<void> pressButton(int id) {
    ui::Button* button = nullptr;
    // An open dialog is searched first, so its button wins when the active screen has one with the
    // same id.
    if (ui::Dialog* dialog = system_.activeDialog()) button = dialog->button(id);
    if (button == nullptr) button = system_.activeScreen()->button(id);
    if (button == nullptr) {
      return Error("no push button " + std::to_string(id) +
                   " in the open dialog or the active screen");
    }
    // The button gets a real mouse click at its centre instead of a direct command, so the press
    // takes the same path as a user's click.
    press(button->centreOnScreen());
    return {};
  }

  Result<void> chooseMenu(int command) {
    ui::Window& screen = *system_.activeScreen();
    // Only NotFound is an error; with any other result the script goes on.
    if (system_.chooseMenuCommand(screen, command) == ui::MenuChoice::NotFound) {
      return Error("no menu item " + std::to_string(command) + " in the menu of '" +
                   screen.caption() + "'");
    }
    return {};
  }

  Result<void> clickClient(int x, int y) {
    // Client positions may be negative or large, so the check is made after the conversion to
    // screen coordinates.
    const gfx::Point at = system_.activeScreen()->clientToScreen({x, y});
    if (!isOnScreen(at)) {
      return Error("client position (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") lies outside the screen");
    }
    press(at);
    return {};
  }

  Result<void> clickScreen(gfx::Point at) {
    if (!isOnScreen(at)) {
      return Error("screen position (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                   ") lies outside the 640 x 480 screen");
    }
    press(at);
    return {};
  }

  static bool isOnScreen(gfx::Point at) {
    // The upper bounds are exclusive: on a screen 640 wide, x = 639 is the last column and 640 is
    // outside.
    return at.x >= 0 && at.y >= 0 && at.x < ui::kScreenWidth && at.y < ui::kScreenHeight;
  }

  void press(gfx::Point at) {
    system_.mouseDown(at);
    system_.mouseUp(at);
  }

  ui::WindowSystem& system_;
  const AppState& state_;
};

}  // namespace

Result<void> runScriptActions(const std::vector<ScriptAction>& actions,
                              const std::string& scriptName, ui::WindowSystem& system,
                              const AppState& state) {
  Runner runner(system, state);
  system.processPending();
  for (const ScriptAction& action : actions) {
    // Once an action has ended the program, the remaining actions are skipped and the run still
    // counts as a success.
    if (system.hasQuit()) break;
    if (const Result<void> done = runner.run(action); !done) {
      return Error(scriptName + ":" + std::to_string(action.line) + ": " + done.error().message());
    }
    system.processPending();
  }
  return {};
}

}  // namespace mirrabel
