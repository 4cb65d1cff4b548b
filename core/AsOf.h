#pragma once

#include <string>

#include "base/Result.h"
#include "core/AppState.h"

namespace mirrabel {

// Looks at the draws as of draw `n`, 1..the newest stored draw; the newest
// itself shows every draw again. Outside that range it is refused and
// nothing changes.
Result<void> setAsOf(AppState& state, DrawIndex n);

// The as-of draw after a step of `draws` (negative: back), kept within
// 1..the newest.
DrawIndex asOfAfterStep(const AppState& state, int draws);

// " - as of Saturday March 2, 1996 (draw 950)" while the program looks back
// from an earlier draw, which every caption ends with; empty otherwise.
std::string asOfCaptionSuffix(const AppState& state);

// Why something that changes the stored draws cannot be done now; empty
// while every draw is shown.
std::string needsEveryDrawProblem(const AppState& state, std::string_view what);

}  // namespace mirrabel
