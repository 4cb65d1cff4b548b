/*
 * Tells whether a reading uses a column, and writes a reading back as --columns text.
 */
#include "history/ColumnReading.h"

#include <algorithm>

namespace mirrabel {

bool ColumnReading::reads(std::size_t column) const {
  return column == date || draw == column ||
         std::find(numbers.begin(), numbers.end(), column) != numbers.end();
}

std::string columnsOptionText(const ColumnReading& reading) {
  std::string text = "date=" + std::to_string(reading.date + 1) + ",numbers=";
  // Needs at least one number column; only the two ends are written, so six columns must lie side
  // by side.
  text += std::to_string(reading.numbers.front() + 1);
  if (!reading.oneField()) text += "-" + std::to_string(reading.numbers.back() + 1);
  return text;
}

}  // namespace mirrabel
