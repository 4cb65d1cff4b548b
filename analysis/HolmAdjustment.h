#pragma once

#include <vector>

namespace mirrabel {

// Holm's step-down adjustment of p-values tested together: the i-th smallest
// of m is multiplied by m - i + 1 (i from 1), kept at or above the one before
// it and at most 1. A method whose adjusted value is at most alpha beats the
// family-wise level alpha, however the tests depend on each other.
std::vector<double> holmAdjusted(const std::vector<double>& pValues);

}  // namespace mirrabel
