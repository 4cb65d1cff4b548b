#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "history/DrawHistory.h"

namespace mirrabel {

// A history file may hold numbers the game did not draw at the time (52 in
// a draw of the 1..51 years, 50 before draw 338), as earlier imports let
// them in. Such a file still loads as it is; this is the one line that says
// which draws hold them and how to correct them, or nothing when none does.
std::optional<std::string> outOfRangeNumbersWarning(const DrawHistory& history,
                                                    std::string_view fileName);

}  // namespace mirrabel
