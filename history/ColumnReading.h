#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mirrabel {

// Which columns of a results file hold what; columns are counted from 0
// here and from 1 wherever the user reads them.
struct ColumnReading {
  std::size_t date = 0;
  // Six columns, one number each, or one column holding all six.
  std::vector<std::size_t> numbers;
  // The file's own count of the draws, when it has one.
  std::optional<std::size_t> draw;

  bool oneField() const { return numbers.size() == 1; }
  bool reads(std::size_t column) const;
};

// The reading as --columns names it: "date=2,numbers=3-8".
std::string columnsOptionText(const ColumnReading& reading);

}  // namespace mirrabel
