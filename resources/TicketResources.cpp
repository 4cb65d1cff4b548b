/*
 * Builds the menu bars and help dialogs of the two ticket screens. Each is a constant made on the
 * first call and kept until the program ends, so a caller may hold on to the returned reference. A
 * bar's Help item carries only a command id, and nothing here ties that id to its dialog. Both
 * dialogs pass through withKeysNamed, which adds the text about the keys that the lists here leave
 * out.
 */
#include "resources/TicketResources.h"

#include "core/CommandIds.h"
#include "resources/DialogTemplates.h"
#include "resources/Menus.h"

namespace mirrabel {

const ui::MenuResource& myTicketsMenu() {
  static const ui::MenuResource menu{
      "MENU_K", {helpPopup({menuItem("My Tickets Help", cmd::kMyTicketsHelp)})}};
  return menu;
}

const ui::DialogTemplate& myTicketsHelpDialog() {
  // The rectangles describe the dialog before its keys text goes in. Leave no room for that text
  // here, since withKeysNamed moves the OK button and the bottom edge itself.
  static const ui::DialogTemplate dialog = withKeysNamed(
      {"DIALOG_K",
       "My Tickets Help",
       {61, 14, 199, 144},
       {dialogText("Each Ticket is Six Numbers played from its First Draw on, or up to its Last "
                   "Draw. Its Draws are checked against the Numbers drawn.",
                   {6, 4, 185, 18}),
        dialogText("Picture: one Column a Draw, a red Mark where a Number of the Ticket was "
                   "drawn, and a Bar as high as the Draw's Matches.",
                   {6, 26, 185, 27}),
        dialogText("Chance: the Draws of each Count of Matches that a fair Game gives on "
                   "average, and the Range it keeps them in 95 Times in 100.",
                   {6, 57, 185, 27}),
        dialogText("'2 Years': the Picture of the 208 newest Draws. 'All Draws': of every Draw "
                   "the Ticket was played for.",
                   {6, 88, 185, 18}),
        dialogText("'New Ticket' picks the Numbers of a new one; 'Remove Ticket' asks first.",
                   {6, 110, 185, 18}),
        okButton(79, 122)}},
      ScreenKeys::Buttons);
  return dialog;
}

const ui::MenuResource& newTicketMenu() {
  static const ui::MenuResource menu{
      "MENU_N", {helpPopup({menuItem("New Ticket Help", cmd::kNewTicketHelp)})}};
  return menu;
}

const ui::DialogTemplate& newTicketHelpDialog() {
  // Texts stand 4 units apart: 4 + 18 + 4 = 26, then 26 + 27 + 4 = 57. A text that needs a taller
  // rectangle means moving everything below it by hand, the button and the dialog's height
  // included.
  static const ui::DialogTemplate dialog = withKeysNamed(
      {"DIALOG_N",
       "New Ticket Help",
       {61, 14, 199, 100},
       {dialogText("Choose the Six Numbers you play on the Grid; a Second Press takes a Number "
                   "back.",
                   {6, 4, 185, 18}),
        dialogText("The Ticket is played from its First Draw (the next Draw to begin with) on, "
                   "or up to its Last Draw: 'No Last' plays it on and on.",
                   {6, 26, 185, 27}),
        dialogText("Only a Ticket of Six Numbers that the Game draws from in all its Draws can "
                   "be saved.",
                   {6, 57, 185, 18}),
        okButton(79, 78)}},
      ScreenKeys::EntryGrid);
  return dialog;
}

}  // namespace mirrabel
