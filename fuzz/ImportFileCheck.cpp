/*
 * Puts one text through the column finder, the date reader and the whole import, and turns the
 * first broken promise into an Error. checkImportText drives it: the records split from the text
 * give the readings for checkReading and the fields for checkDate, then the same text is appended
 * to the shipped draws and the result goes to checkAccepted or checkRefused. The helpers share no
 * state and return an empty Result when nothing is wrong. A refused import is an ordinary outcome
 * here, not an Error.
 */
#include "fuzz/ImportFileCheck.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "fuzz/MessageText.h"
#include "history/ColumnFinder.h"
#include "history/CsvRecords.h"
#include "history/DateReader.h"
#include "history/DrawsImport.h"
#include "history/GameEras.h"

namespace mirrabel::fuzz {

namespace {

Result<void> checkReading(const ColumnReading& reading, const TableShape& shape) {
  std::vector<std::size_t> used = reading.numbers;
  used.push_back(reading.date);
  if (reading.draw) used.push_back(*reading.draw);
  for (std::size_t c : used) {
    // Columns count from 0 but are reported from 1: index 4 in a table of 4 columns reads "column
    // 5 of 4".
    if (c >= shape.columns) {
      return Error("a reading names column " + std::to_string(c + 1) + " of " +
                   std::to_string(shape.columns));
    }
  }
  // adjacent_find sees only neighbours, so 3, 1, 3 must become 1, 3, 3 first. The sort works on
  // the copy, because the side-by-side test below needs reading.numbers in its own order.
  std::sort(used.begin(), used.end());
  if (std::adjacent_find(used.begin(), used.end()) != used.end()) {
    return Error("a reading names one column twice");
  }
  if (reading.numbers.size() != 1 && reading.numbers.size() != 6) {
    return Error("a reading has " + std::to_string(reading.numbers.size()) + " number columns");
  }
  for (std::size_t j = 1; j < reading.numbers.size(); ++j) {
    if (reading.numbers[j] != reading.numbers[j - 1] + 1) {
      return Error("a reading's number columns are not side by side");
    }
  }
  return {};
}

// The day a date was read as must be the one its parts name.
Result<void> checkDate(std::string_view field) {
  const std::optional<WrittenDate> date = writtenDate(field);
  if (!date) return {};
  // Both orders are tried on dates without slashes too; the order must make no difference there,
  // as the expected day and month then come straight from the parts.
  for (const SlashOrder order : {SlashOrder::DayFirst, SlashOrder::MonthFirst}) {
    const Result<std::chrono::sys_days> day = dayOfWrittenDate(*date, order, field);
    if (!day) {
      if (const std::string fault = messageFault(day.error().message()); !fault.empty()) {
        return Error("a date refusal: " + fault);
      }
      // One order may be refused while the other holds: 25/12 names no month when read month
      // first.
      continue;
    }
    int month = date->month;
    int dayOfMonth = date->day;
    if (date->order == WrittenDate::Order::Slash) {
      const bool dayFirst = order == SlashOrder::DayFirst;
      dayOfMonth = dayFirst ? date->beforeSlash : date->afterSlash;
      month = dayFirst ? date->afterSlash : date->beforeSlash;
    }
    // Going back from the day count exposes a day that rolled over, such as February 30 turning
    // into a day of March.
    const std::chrono::year_month_day ymd{*day};
    if (static_cast<int>(ymd.year()) != date->year ||
        static_cast<int>(static_cast<unsigned>(ymd.month())) != month ||
        static_cast<int>(static_cast<unsigned>(ymd.day())) != dayOfMonth) {
      return Error("a date was read as another day than it writes");
    }
    // c_encoding runs from 0 for Sunday to 6 for Saturday; a negative weekday skips the
    // comparison.
    if (date->weekday >= 0 &&
        static_cast<int>(std::chrono::weekday(*day).c_encoding()) != date->weekday) {
      return Error("a date was read with a weekday that is not its own");
    }
  }
  return {};
}

Result<void> checkAccepted(const DrawsImport& imported, const DrawHistory& current) {
  if (Result<void> kept = checkInvariants(imported.history); !kept) {
    return Error("an accepted import breaks an invariant: " + kept.error().message());
  }
  // The size test must come first: this form of std::equal reads as many imported draws as current
  // holds and would run past the end of a shorter archive.
  if (imported.history.archive.size() < current.archive.size() ||
      !std::equal(current.archive.begin(), current.archive.end(),
                  imported.history.archive.begin())) {
    return Error("an append changed a stored draw");
  }
  for (DrawIndex n = current.lastDrawIndex() + 1; n <= imported.history.lastDrawIndex(); ++n) {
    const Draw& draw = imported.history.draw(n);
    // Only the last number is held against the limit, which bounds the others as long as the draw
    // is in ascending order.
    if (!isWellFormed(draw) || draw.back() > highestNumberDrawnIn(n)) {
      return Error("draw " + std::to_string(n) + " holds " + drawText(draw) +
                   ", outside the range of its draw");
    }
  }
  return {};
}

Result<void> checkRefused(const DrawsImport& imported) {
  if (imported.refused.size() > static_cast<std::size_t>(kMostRefusedLines)) {
    return Error("more than " + std::to_string(kMostRefusedLines) + " refused lines are named");
  }
  int previous = 0;
  for (const RefusedLine& refused : imported.refused) {
    const int order = refused.line == 0 ? INT_MAX : refused.line;
    if (order < previous) return Error("the refused lines are not in line order");
    previous = order;
    if (const std::string fault = messageFault(refused.problem); !fault.empty()) {
      return Error("line " + std::to_string(refused.line) + ": " + fault);
    }
  }
  if (imported.moreRefused > 0 &&
      imported.refused.size() != static_cast<std::size_t>(kMostRefusedLines)) {
    return Error("refused lines are counted beyond those named, though fewer are named");
  }
  return {};
}

}  // namespace

Result<ImportOutcome> checkImportText(std::string_view text) {
  const CsvRecords csv = readCsvRecords(text);
  const TableShape shape = tableShapeOf(csv);
  const ColumnSearch search = findColumns(csv, shape, {});
  for (const ColumnReading& reading : search.readings) {
    if (Result<void> checked = checkReading(reading, shape); !checked) return checked.error();
  }
  // A reason is demanded only when there were records to read; a text without records may have
  // neither a reading nor a reason.
  if (search.readings.empty() && !csv.records.empty()) {
    if (const std::string fault = messageFault(search.missing); !fault.empty()) {
      return Error("why no reading fits: " + fault);
    }
  }
  for (const CsvRecord& record : csv.records) {
    for (const std::string& field : record.fields) {
      if (Result<void> checked = checkDate(field); !checked) return checked.error();
    }
  }

  const DrawHistory& current = shippedDrawHistory();
  const DrawsImport imported = importDrawsFile(text, current, ImportMode::Append);
  if (imported.accepted()) {
    if (Result<void> checked = checkAccepted(imported, current); !checked) {
      return checked.error();
    }
    return ImportOutcome::Accepted;
  }
  if (Result<void> checked = checkRefused(imported); !checked) return checked.error();
  return ImportOutcome::Refused;
}

}  // namespace mirrabel::fuzz
