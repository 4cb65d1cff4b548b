#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mirrabel {

// One record of a CSV file: its fields, unquoted, and the line it starts on
// (1 is the first line).
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

struct CsvRecords {
  char separator = ',';
  // Empty lines and lines of empty fields are left out.
  std::vector<CsvRecord> records;
  // The lines of empty fields only (",,,,,,"), as a spreadsheet writes its blank rows.
  int blankRows = 0;
  // Set when a quoted field is not closed: the records stop before it.
  int unclosedQuoteLine = 0;
};

// Reads CSV as RFC 4180 writes it, with the separator that the first line
// uses most of ',', ';' and tab (',' when none): a field in double quotes
// may hold separators, line breaks and doubled quotes; blanks around an
// unquoted field are dropped. A byte-order mark at the start and CRLF line
// ends are read as spreadsheets write them.
CsvRecords readCsvRecords(std::string_view text);

}  // namespace mirrabel
