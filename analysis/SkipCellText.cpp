/*
 * Shortens a skip count to fit its table cell.
 */
#include "analysis/SkipCellText.h"

#include "analysis/FixedDecimal.h"

namespace mirrabel {

std::string skipCellText(int count) {
  if (count < 1000) return fixedDecimal(count, 0, 3);
  // 9,949 gives 99 and so "9.9k"; 9,950 gives 100, which falls through to "10k".
  const int hundreds = (count + 50) / 100;
  if (hundreds < 100) {
    return std::to_string(hundreds / 10) + "." + std::to_string(hundreds % 10) + "k";
  }
  return std::to_string((count + 500) / 1000) + "k";
}

}  // namespace mirrabel
