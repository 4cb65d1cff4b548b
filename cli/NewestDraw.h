#pragma once

#include <string>

#include "history/DrawHistory.h"

namespace mirrabel {

// "draw 1014, Saturday 1996-12-21": the newest draw of `history`, as the
// messages of imports, restores and the backup list name it.
std::string newestDrawText(const DrawHistory& history);

}  // namespace mirrabel
