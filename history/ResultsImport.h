#pragma once

#include <optional>
#include <string>

#include "history/CsvRecords.h"
#include "history/DrawsImport.h"

namespace mirrabel {

// The draws of a results file as web pages and spreadsheets give them: a
// date and six numbers a line, in any order of dates, each draw's number
// taken from its date by the draw calendar. Its columns are found by their
// content (findColumns), whatever the header says or whether there is one,
// unless `columns` names them as --columns does; a file that several
// readings fit is refused with each of them. Dates are those of writtenDate;
// slash dates are read day first unless a day above 12 in the second place
// shows month first (said in a note), and a file that fits both is refused
// with both readings of its first dates. Every other column is named in
// `ignoredColumns`; blank lines and empty columns at the end are skipped.
// The modes are those of importDrawsCsv; an append may not leave a gap after
// the newest stored draw.
DrawsImport importResultsCsv(const CsvRecords& csv, const DrawHistory& current, ImportMode mode,
                             const std::optional<std::string>& columns);

}  // namespace mirrabel
