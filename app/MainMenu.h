#pragma once

#include "platform/MenuResource.h"

namespace mirrabel {

// The main window's menu bar MENUM: About, Speech (the spoken screens on or
// off), and the Help pop-up with the item of every row that has one there,
// in the order of the main window's buttons.
const ui::MenuResource& mainMenu();

}  // namespace mirrabel
