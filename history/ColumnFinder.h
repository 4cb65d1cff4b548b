#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "history/ColumnChoice.h"
#include "history/ColumnReading.h"
#include "history/CsvRecords.h"

namespace mirrabel {

// The rows and columns of a results file, before any column is read.
struct TableShape {
  // The first record names the columns: none of its fields is a date.
  bool header = false;
  // The widest line, without the columns that are empty on every line.
  std::size_t columns = 0;
  // Those empty columns at the end of the lines.
  std::size_t blankTrailingColumns = 0;
  // The names of the header, one for each of `columns`; empty without one.
  std::vector<std::string> names;
};
TableShape tableShapeOf(const CsvRecords& csv);

// The field of `column` in `record`, empty past the end of its line.
std::string_view fieldOf(const CsvRecord& record, std::size_t column);

// The six parts of a field that holds a whole draw, "4 9 33 36 39 47" or
// "4-9-33-36-39-47": split at the first of '-', ',', ';', '/', '|' that it
// holds, else at blanks. Any other count of parts when the field is not one
// draw.
std::vector<std::string_view> numbersInOneField(std::string_view field);

// Every reading that fits the file's content, whatever its header says: a
// column of dates and six columns side by side of the game's numbers (or
// one column holding all six), each fitting at least half the lines, so
// that a wrong line is refused on its own rather than hiding its column;
// a column counting the draws one by one is the draw number. What `choice`
// names is taken as it stands. Where several fit, those without a draw
// number among the numbers and then those whose header numbers them 1..6
// are kept; more than one left is for the user to choose. `missing` says
// what the file lacks when none fits.
struct ColumnSearch {
  std::vector<ColumnReading> readings;
  std::string missing;
};
ColumnSearch findColumns(const CsvRecords& csv, const TableShape& shape,
                         const ColumnChoice& choice);

}  // namespace mirrabel
