#pragma once

#include <string>
#include <string_view>

namespace mirrabel {

// Writes every figure of the program: `value` with `decimals` digits after the
// point (no point for 0), rounded to nearest with halves away from zero, a
// leading zero before the point, a minus sign on every negative value (also
// one that rounds to zero, "-0.00"), no blanks or separators; then blanks in
// front until the text is `width` long. A longer text stays whole. Counts
// and numbers are written with 0 decimals: fixedDecimal(7, 0, 2) is " 7".
std::string fixedDecimal(double value, int decimals, int width = 0);

// `text` with blanks in front until it is `width` long.
std::string leftFilled(std::string_view text, int width);

}  // namespace mirrabel
