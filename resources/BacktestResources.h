#pragma once

#include "platform/DialogTemplate.h"
#include "platform/MenuResource.h"

namespace mirrabel {

// The Backtest screen's menu bar MENU_B, its Help pop-up alone, and the help
// dialog DIALOG_B that its one item opens.
const ui::MenuResource& backtestMenu();
const ui::DialogTemplate& backtestHelpDialog();

}  // namespace mirrabel
