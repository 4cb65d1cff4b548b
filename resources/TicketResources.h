#pragma once

#include "platform/DialogTemplate.h"
#include "platform/MenuResource.h"

namespace mirrabel {

// The My Tickets screen's menu bar MENU_K and the new ticket picker's
// MENU_N, each its Help pop-up alone, and the help dialogs DIALOG_K and
// DIALOG_N that their items open.
const ui::MenuResource& myTicketsMenu();
const ui::DialogTemplate& myTicketsHelpDialog();
const ui::MenuResource& newTicketMenu();
const ui::DialogTemplate& newTicketHelpDialog();

}  // namespace mirrabel
