/*
 * Builds the main window's menu bar on the first call and returns that same resource ever after;
 * the Help items are gathered from the screen rows that carry a main help text.
 */
#include "app/MainMenu.h"

#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/SpeechSwitch.h"
#include "core/CommandIds.h"
#include "resources/Menus.h"

namespace mirrabel {

namespace {

ui::MenuResource buildMainMenu() {
  std::vector<ui::MenuItemResource> help;
  for (const ScreenRow* row : rowsInMainOrder()) {
    if (row->mainHelpText.empty()) continue;
    // A mainHelpItem of 0 means the row has no command of its own for this menu, so its helpItem
    // is sent.
    help.push_back(menuItem(std::string(row->mainHelpText),
                            row->mainHelpItem != 0 ? row->mainHelpItem : row->helpItem));
  }
  return {"MENUM",
          {menuPopup("About", {menuItem("About Quorvane 'Mirrabel' Analyzer", cmd::kAbout)}),
           menuPopup("Speech", {menuItem(kSpeakScreensText, cmd::kSpeakScreens)}),
           helpPopup(std::move(help))}};
}

}  // namespace

const ui::MenuResource& mainMenu() {
  static const ui::MenuResource menu = buildMainMenu();
  return menu;
}

}  // namespace mirrabel
