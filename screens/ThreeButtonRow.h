#pragma once

#include <array>
#include <string_view>

#include "screens/AnalysisScreen.h"

namespace mirrabel {

struct RowButton {
  int id;
  std::string_view text;
};

// The row of three buttons at the foot of a screen that steps through
// something (the tested number, the backtest's reach) and exits: left to
// right, the last one a pixel wider so that the row ends at x = 632.
void addThreeButtonRow(AnalysisScreen& screen, const std::array<RowButton, 3>& buttons);

}  // namespace mirrabel
