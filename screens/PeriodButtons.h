#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// The five period buttons "2 Years" .. "6 Weeks" and "Exit" of the
// frequency and conjunction screens, in one row at y = 395.
void addPeriodButtonRow(AnalysisScreen& screen);

}  // namespace mirrabel
