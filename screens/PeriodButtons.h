#pragma once

#include "shell/AnalysisScreen.h"

namespace mirrabel {

// Button ids 717..721 choose the periods 1..5.
inline constexpr int kFirstPeriodButton = 717;

// The five period buttons "2 Years" .. "6 Weeks" and "Exit" (1013) of the
// frequency and conjunction screens, in one row at y = 395.
void addPeriodButtonRow(AnalysisScreen& screen);

}  // namespace mirrabel
