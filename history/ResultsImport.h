#pragma once

#include "history/CsvRecords.h"
#include "history/DrawsImport.h"

namespace mirrabel {

// Whether the first record names the columns of a results page: a column
// whose name holds "date", and after it number columns (named like "Ball 1",
// "Number 1" or "N1").
bool isResultsHeader(const CsvRecords& csv);

// The draws of a file as a game's results page gives it: a date and six
// numbers a line, in any order of dates, each draw's number taken from its
// date by the draw calendar. Dates are YYYY-MM-DD, DD/MM/YYYY or DD.MM.YYYY;
// a slash date that could be read either way (03/04/2024) is refused unless
// a slash date of the same file has a day above 12, which shows that the
// file writes the day first. A bonus or extra number and every other column
// are not read and are named in `ignoredColumns`. The modes are those of
// importDrawsCsv; an append may not leave a gap after the newest stored draw.
DrawsImport importResultsCsv(const CsvRecords& csv, const DrawHistory& current, ImportMode mode);

}  // namespace mirrabel
