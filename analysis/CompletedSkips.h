#pragma once

#include <vector>

#include "history/HistoryView.h"

namespace mirrabel {

// counts[s]: the skips of s draws of `number` that end at a drawing in
// first..last, each measured back to the drawing before it within the 1..51
// game (the first drawing of that game has no measured skip). The last
// counter is always 0, so that the longest skip is not read as "or more".
std::vector<int> completedSkipCounts(const HistoryView& history, int number, DrawIndex first,
                                     DrawIndex last);

}  // namespace mirrabel
