#include "cli/IdList.h"

#include <vector>

#include "analysis/RandomSet.h"
#include "app/CommandTable.h"
#include "app/MainWindow.h"
#include "app/ScreenTable.h"
#include "app/ScriptParser.h"
#include "core/AppState.h"
#include "core/ScreenModes.h"
#include "history/DrawStore.h"
#include "platform/Dialog.h"
#include "platform/Key.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

namespace {

void listMenu(const std::vector<ui::MenuItem>& items, const std::string& path, std::string& out) {
  for (const ui::MenuItem& item : items) {
    const std::string shown = path.empty() ? item.text : path + " > " + item.text;
    if (item.isPopup()) {
      listMenu(item.children, shown, out);
    } else {
      out += "  menu " + std::to_string(item.command) + "\t" + shown + "\n";
    }
  }
}

// The screen whose draft `pick` clicks into is the one that holds a draft, as
// the script run tells it.
void listWindow(ScreenMode mode, const ui::Window& window, const AppState& state,
                std::string& out) {
  out += "Screen mode " + std::to_string(modeNumber(mode)) + ": " + window.caption() + "\n";
  for (const ui::Button* button : window.buttons()) {
    out += "  button " + std::to_string(button->id()) + "\t" + button->text() + "\n";
  }
  if (state.entryDraft) {
    out += "  pick 1..51\tthe cell of that number (50 and 51 right of the grid)\n";
  }
  listMenu(window.menu().bar(), "", out);
}

}  // namespace

std::string idListText() {
  // The screens are built on the draws built into the program, so that the
  // list reads no file and writes none.
  AppState state{DrawStore(shippedDrawHistory())};
  state.randomSet = generateRandomSet(systemTimeOfDay);
  ui::WindowSystem system;
  // No window refers to the handlers once the system has closed them all.
  Handlers handlers(state, ProgramServices{}, system);
  MainWindow& main = system.open<MainWindow>(handlers);
  system.processPending();

  std::string out;
  listWindow(ScreenMode::Main, main, state, out);
  for (const ScreenRow& row : screenRows().subspan(1)) {
    const ScreenMode mode = row.mode;
    ui::Window* parent = &main;
    if (row.liesOver && *row.liesOver != ScreenMode::Main) {
      openScreen(handlers, screenRow(*row.liesOver), main);
      system.processPending();
      parent = system.activeScreen();
    }
    openScreen(handlers, row, *parent);
    system.processPending();
    out += "\n";
    listWindow(mode, *system.activeScreen(), state, out);
    // Closing the first screen over the main window closes those over it.
    if (std::vector<ui::Window*> open = system.windows(); open.size() > 1) open[1]->close();
    system.processPending();
    // Back as an exit leaves them: the main window's mode, no draft.
    state.screenMode = ScreenMode::Main;
    state.entryDraft.reset();
  }
  out += "\nEvery dialog\n  button " + std::to_string(ui::Dialog::kOk) + "\tOK\n";
  out += "\nKeys:";
  for (const std::string& name : scriptKeyNames()) out += " " + name;
  out += "\n";
  return out;
}

}  // namespace mirrabel
