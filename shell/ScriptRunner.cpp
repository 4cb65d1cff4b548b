#include "shell/ScriptRunner.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/Dialog.h"
#include "platform/Key.h"
#include "platform/Png.h"
#include "platform/Window.h"
#include "shell/StateJson.h"

namespace mirrabel {

namespace {

// Empty on success, else why the file could not be written.
std::string writeTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  if (out) out.flush();
  if (!out) return "cannot write " + path + ": " + std::strerror(errno);
  return {};
}

class Runner {
 public:
  Runner(ui::WindowSystem& system, const AppState& state) : system_(system), state_(state) {}

  // Empty on success, else the error without the line prefix.
  std::string run(const ScriptAction& action) {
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
        system_.keyDown(*ui::keyFromName(action.text));
        return {};
      case ScriptAction::Kind::Shot:
        return gfx::writePng(system_.compose(), action.text);
      case ScriptAction::Kind::Ops:
        return writeTextFile(action.text, system_.activeScreen()->drawingLog().toJsonLines());
      case ScriptAction::Kind::State:
        return writeTextFile(action.text, stateJson(state_, system_));
    }
    return {};
  }

 private:
  std::string pressButton(int id) {
    ui::Button* button = nullptr;
    if (ui::Dialog* dialog = system_.activeDialog()) button = dialog->button(id);
    if (button == nullptr) button = system_.activeScreen()->button(id);
    if (button == nullptr) {
      return "no push button " + std::to_string(id) + " in the open dialog or the active screen";
    }
    press(button->centreOnScreen());
    return {};
  }

  std::string chooseMenu(int command) {
    ui::Window& screen = *system_.activeScreen();
    if (system_.chooseMenuCommand(screen, command) == ui::MenuChoice::NotFound) {
      return "no menu item " + std::to_string(command) + " in the menu of '" + screen.caption() +
             "'";
    }
    return {};
  }

  std::string clickClient(int x, int y) {
    const gfx::Point at = system_.activeScreen()->clientToScreen({x, y});
    if (!isOnScreen(at)) {
      return "client position (" + std::to_string(x) + ", " + std::to_string(y) +
             ") lies outside the screen";
    }
    press(at);
    return {};
  }

  std::string clickScreen(gfx::Point at) {
    if (!isOnScreen(at)) {
      return "screen position (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
             ") lies outside the 640 x 480 screen";
    }
    press(at);
    return {};
  }

  static bool isOnScreen(gfx::Point at) {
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

ScriptOutcome runScriptActions(const std::vector<ScriptAction>& actions,
                               const std::string& scriptName, ui::WindowSystem& system,
                               const AppState& state) {
  Runner runner(system, state);
  system.processPending();
  for (const ScriptAction& action : actions) {
    if (system.hasQuit()) break;
    const std::string error = runner.run(action);
    if (!error.empty()) {
      return {2, scriptName + ":" + std::to_string(action.line) + ": " + error};
    }
    system.processPending();
  }
  return {};
}

}  // namespace mirrabel
