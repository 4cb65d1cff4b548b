/*
 * Builds the menu and the help dialog of one screen, each on the first call, and hands out
 * references that stay valid while the program runs. The dialog goes through withKeysNamed here
 * because it is not in the table that dialogTemplates() returns.
 */
#include "resources/BacktestResources.h"

#include "core/CommandIds.h"
#include "resources/DialogTemplates.h"
#include "resources/Menus.h"

namespace mirrabel {

const ui::MenuResource& backtestMenu() {
  static const ui::MenuResource menu{"MENU_B",
                                     {helpPopup({menuItem("Backtest Help", cmd::kBacktestHelp)})}};
  return menu;
}

const ui::DialogTemplate& backtestHelpDialog() {
  // Positions are those before the keys are added: withKeysNamed moves OK down from y 100 and
  // makes the dialog taller than 122. ScreenKeys::Buttons adds the common sentence alone.
  static const ui::DialogTemplate dialog = withKeysNamed(
      {"DIALOG_B",
       "Backtest Help",
       {61, 14, 199, 122},
       {dialogText("Each Pick Method chooses Six Numbers for every Draw from the Draws before it "
                   "only, and its Matches are counted.",
                   {6, 4, 185, 18}),
        dialogText("Bar: the Mean Matches per Draw. Cyan Band: where a fair Game puts the Mean 95 "
                   "Times in 100. Green Mark: the Mean of Chance.",
                   {6, 26, 185, 27}),
        dialogText("A Method beats Chance when it does so after Adjustment for all Ten Methods; "
                   "its Bar is then red.",
                   {6, 57, 185, 18}),
        dialogText("'2 Years': the 208 newest Draws. 'All Draws': every Draw from 209.",
                   {6, 79, 185, 18}),
        okButton(79, 100)}},
      ScreenKeys::Buttons);
  return dialog;
}

}  // namespace mirrabel
