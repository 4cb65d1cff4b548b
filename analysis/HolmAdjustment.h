#pragma once

#include <span>
#include <vector>

namespace mirrabel {

// Holm's step-down adjustment of m p-values, in their own order: the i-th
// smallest becomes the largest of (m - j + 1) * p_(j) over j <= i, at most 1.
// A figure is flagged at level alpha when its adjusted value is <= alpha, and
// then the chance of flagging any figure of a fair game stays <= alpha.
std::vector<double> holmAdjusted(std::span<const double> pValues);

}  // namespace mirrabel
