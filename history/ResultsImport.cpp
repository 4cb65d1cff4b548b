/*
 * Turns the records of a results CSV into a new draw history, or into a list of problems.
 * ResultsReader settles the columns first, then the order of slash dates, then reads each record
 * into a dated draw, checks the draws as one sequence, and builds the history only if nothing was
 * refused. The date decides which draw a line holds; a draw-number column serves as a cross-check.
 * Problems and notes gather in one result, so a single run can report many bad lines.
 */
#include "history/ResultsImport.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "history/Calendar.h"
#include "history/ColumnChoice.h"
#include "history/ColumnFinder.h"
#include "history/DateReader.h"
#include "history/ImportText.h"

namespace mirrabel {

namespace {

using std::chrono::sys_days;

constexpr std::size_t kNumberColumns = 6;
// A file that several readings fit lists this many of them.
constexpr std::size_t kReadingsShown = 4;

// Appended to the messages about a missing or unreadable date.
constexpr std::string_view kDateForms =
    "write it like 2026-01-24, 24.01.2026, 24/01/2026, 24 Jan 2026 or January 24, 2026";

// The draw of a date, or why there is none.
Result<DrawIndex> drawOf(sys_days day) {
  if (const std::optional<DrawIndex> n = drawOnDate(day)) return *n;
  // The date is no draw day, so the message names its neighbours. A day before draw 1 needs its
  // own wording, as it has no earlier draw; past that test next - 1 is a real draw.
  const DrawIndex next = firstDrawFrom(day);
  if (next == 1 && day < sys_days(dateOfDraw(1).ymd)) {
    return Error(weekdayAndIsoDay(day) + " lies before the first draw, " + drawAndDay(1));
  }
  return Error(weekdayAndIsoDay(day) + " is not a draw day; the nearest are " +
               drawAndDay(next - 1) + " and " + drawAndDay(next));
}

std::string plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A line that passed its own checks. The line number stays with the draw because sorting loses the
// file's order and later messages still have to point at the line.
struct DatedDraw {
  int line = 0;
  DrawIndex n = 0;
  Draw draw{};
};

// One slash date that shows something about the order, and where.
struct SlashSample {
  int line = 0;
  std::string field;
  WrittenDate date;
};

// Reads one file, once: read moves result_ out, and draws_ and the flags are not reset. It holds
// references to the records and the current history, so both must outlive it.
class ResultsReader {
 public:
  ResultsReader(const CsvRecords& csv, const DrawHistory& current, ImportMode mode)
      : csv_(csv), shape_(tableShapeOf(csv)), current_(current), mode_(mode) {}

  // Returns early where a later step would have nothing to work on: no records, a bad column
  // choice, no single reading of the columns, or no slash order. Problems on single lines do not
  // stop it, so the remaining lines are still read and reported.
  DrawsImport read(const std::optional<std::string>& columns) {
    const std::size_t first = shape_.header ? 1 : 0;
    if (csv_.records.size() <= first) {
      // An unclosed quote may have swallowed the records, so it is reported ahead of the plain
      // finding that there are no draws.
      if (csv_.unclosedQuoteLine != 0) refuseUnclosedQuote();
      refuse(0, "the file holds no draws");
      return std::move(result_);
    }
    ColumnChoice choice;
    if (columns) {
      Result<ColumnChoice> chosen = readColumnChoice(*columns, shape_.names, shape_.columns);
      if (!chosen) {
        refuse(0, chosen.error().message());
        return std::move(result_);
      }
      choice = *chosen;
    }
    const ColumnSearch search = findColumns(csv_, shape_, choice);
    if (search.readings.empty()) {
      refuse(0, search.missing + "; name the columns with --columns, as in --columns " +
                    "date=1,numbers=2-7");
      return std::move(result_);
    }
    // Two or more fitting readings refuse the file rather than take the first, since the wrong
    // columns could still yield plausible draws.
    if (search.readings.size() > 1) {
      refuseSeveral(search.readings);
      return std::move(result_);
    }
    reading_ = search.readings.front();
    describeColumns();
    // An order given with --columns wins, and the file's dates are then not searched for evidence.
    // When slashOrder finds none it has already recorded the refusal.
    const std::optional<SlashOrder> order = choice.slashOrder ? choice.slashOrder : slashOrder();
    if (!order) return std::move(result_);
    for (std::size_t r = first; r < csv_.records.size(); ++r) readLine(csv_.records[r], *order);
    if (csv_.unclosedQuoteLine != 0) {
      // The text after the open quote may contain draws, so this counts as a refused line and
      // keeps checkSequence from reporting them as missing.
      lineRefused_ = true;
      refuseUnclosedQuote();
    }
    checkSequence();
    if (result_.accepted()) build();
    return std::move(result_);
  }

 private:
  void refuse(int line, std::string problem) { result_.refuse(line, std::move(problem)); }

  // For a line whose draw is lost. The flag quiets the checks for gaps and for the file's start,
  // which would otherwise blame the file for draws it does hold on refused lines.
  void refuseLine(int line, std::string problem) {
    lineRefused_ = true;
    refuse(line, std::move(problem));
  }

  void refuseUnclosedQuote() {
    refuse(csv_.unclosedQuoteLine, "a quoted field is not closed before the end of the file");
  }

  // "column 3 'Ball 1'", or "column 3" without a header.
  std::string columnName(std::size_t column) const {
    std::string name = "column " + std::to_string(column + 1);
    if (shape_.header) name += " " + shownField(shape_.names[column]);
    return name;
  }

  void refuseSeveral(const std::vector<ColumnReading>& readings) {
    std::string ways;
    for (std::size_t i = 0; i < readings.size() && i < kReadingsShown; ++i) {
      // The " or " goes before the last reading only when that one is listed: three readings give
      // "A, B or C", six give four separated by commas and then "and 2 more".
      ways += (i == 0 ? "" : i + 1 == readings.size() ? " or " : ", ");
      ways += "--columns " + columnsOptionText(readings[i]);
      if (shape_.header && !readings[i].oneField()) {
        ways += " (" + shownField(shape_.names[readings[i].numbers.front()]) + ".." +
                shownField(shape_.names[readings[i].numbers.back()]) + ")";
      }
    }
    if (readings.size() > kReadingsShown) {
      ways += " and " + std::to_string(readings.size() - kReadingsShown) + " more";
    }
    refuse(0, "the columns can be read " + std::to_string(readings.size()) +
                  " ways; none was taken. Choose one: " + ways);
  }

  // Which columns are read, and the note of those that are not.
  void describeColumns() {
    // Column indexes count from 0 in the code and from 1 in messages, hence each + 1.
    std::string used = "the date from " + columnName(reading_.date) + ", the numbers from ";
    if (reading_.oneField()) {
      used += columnName(reading_.numbers.front());
    } else {
      used += "columns " + std::to_string(reading_.numbers.front() + 1) + ".." +
              std::to_string(reading_.numbers.back() + 1);
      if (shape_.header) {
        used += " " + shownField(shape_.names[reading_.numbers.front()]) + ".." +
                shownField(shape_.names[reading_.numbers.back()]);
      }
    }
    if (reading_.draw) used += ", the draw numbers from " + columnName(*reading_.draw);
    result_.columnsUsed = used;
    for (std::size_t c = 0; c < shape_.columns; ++c) {
      if (reading_.reads(c)) continue;
      // A column with an empty header name is listed by its number, as in a file without a header.
      result_.ignoredColumns.push_back(shape_.header && !shape_.names[c].empty()
                                           ? shownField(shape_.names[c])
                                           : "column " + std::to_string(c + 1));
    }
    std::vector<std::string> skipped;
    const auto blankRows = static_cast<std::size_t>(csv_.blankRows);
    if (blankRows > 0) skipped.push_back(plural(blankRows, "blank line", "blank lines"));
    if (shape_.blankTrailingColumns > 0) {
      skipped.push_back(plural(shape_.blankTrailingColumns, "empty column", "empty columns") +
                        " at the end of the lines");
    }
    if (!skipped.empty()) {
      result_.notes.push_back(
          (skipped.size() == 2 ? skipped[0] + " and " + skipped[1] : skipped[0]) +
          (blankRows + shape_.blankTrailingColumns == 1 ? " was skipped" : " were skipped"));
    }
  }

  // The order of the file's slash dates, from the dates that can be read
  // only one way; nothing when the file is refused for it.
  std::optional<SlashOrder> slashOrder() {
    // The first date of each decisive kind is enough to prove an order or a contradiction. Up to
    // two undecided ones are kept as examples for the refusal.
    std::optional<SlashSample> dayFirst, monthFirst;
    std::vector<SlashSample> either;
    for (std::size_t r = shape_.header ? 1 : 0; r < csv_.records.size(); ++r) {
      const CsvRecord& record = csv_.records[r];
      const std::string_view field = fieldOf(record, reading_.date);
      const std::optional<WrittenDate> date = writtenDate(field);
      // Unreadable dates are passed over here; readLine refuses them with their line number.
      if (!date) continue;
      const SlashSample sample{record.line, std::string(field), *date};
      switch (slashEvidence(*date)) {
        case SlashEvidence::DayFirst:
          if (!dayFirst) dayFirst = sample;
          break;
        case SlashEvidence::MonthFirst:
          if (!monthFirst) monthFirst = sample;
          break;
        case SlashEvidence::Either:
          // A two-digit year is refused on its line whichever way it is read.
          if (either.size() < 2 && !date->twoDigitYear) either.push_back(sample);
          break;
        case SlashEvidence::None:
          break;
      }
    }
    const auto at = [](const SlashSample& s) {
      return shownField(s.field) + " on line " + std::to_string(s.line);
    };
    // Comes before the single-order answers: with both kinds present, either order would misread
    // or reject part of the file.
    if (dayFirst && monthFirst) {
      refuse(0, "the slash dates are written both ways: " + at(*dayFirst) +
                    " puts the day first, " + at(*monthFirst) +
                    " the month; write them all one way, best as YYYY-MM-DD");
      return std::nullopt;
    }
    if (monthFirst) {
      result_.notes.push_back("the slash dates are read month first (MM/DD/YYYY), as " +
                              at(*monthFirst) + " can be read no other way");
      return SlashOrder::MonthFirst;
    }
    // Day first is also the answer when no undecided date was kept, as in a file of ISO dates,
    // where the order changes nothing. No note is made of it, unlike month first.
    if (dayFirst || either.empty()) return SlashOrder::DayFirst;
    std::string readings;
    for (const SlashSample& s : either) {
      const auto read = [&s](SlashOrder order) {
        // Dereferenced without a check, which relies on the samples being dates that slashEvidence
        // found readable in both orders, with no two-digit year among them.
        return weekdayAndIsoDay(*dayOfWrittenDate(s.date, order, s.field));
      };
      readings += (readings.empty() ? "" : "; ") + at(s) + " is " + read(SlashOrder::DayFirst) +
                  " day first or " + read(SlashOrder::MonthFirst) + " month first";
    }
    refuse(0, "the slash dates can be read day first or month first: " + readings +
                  "; write them as YYYY-MM-DD, or add --columns order=day-first or "
                  "order=month-first");
    return std::nullopt;
  }

  // Adds one draw to draws_ or refuses the line with its first problem. The date has to come
  // before the numbers, because the draw it gives sets the range they are checked against.
  void readLine(const CsvRecord& record, SlashOrder order) {
    const std::size_t needed =
        std::max({reading_.date, reading_.numbers.back(), reading_.draw.value_or(0)}) + 1;
    if (record.fields.size() < needed) {
      refuseLine(record.line, "the line has " + plural(record.fields.size(), "field", "fields") +
                                  " where the date and the numbers need " + std::to_string(needed));
      return;
    }
    const std::string_view field = fieldOf(record, reading_.date);
    const std::optional<WrittenDate> written = writtenDate(field);
    if (!written) {
      refuseLine(record.line, field.empty()
                                  ? "the date is missing; " + std::string(kDateForms)
                                  : "the date " + shownField(field) + " is not read as a date; " +
                                        std::string(kDateForms));
      return;
    }
    Result<sys_days> day = dayOfWrittenDate(*written, order, field);
    if (!day) {
      refuseLine(record.line, day.error().message());
      return;
    }
    Result<DrawIndex> n = drawOf(*day);
    if (!n) {
      refuseLine(record.line, n.error().message());
      return;
    }
    if (*n > kMostDraws) {
      refuseLine(record.line, drawAndDay(*n) + " is beyond the " + std::to_string(kMostDraws) +
                                  " draws the history can hold");
      return;
    }
    Result<Draw> draw = numbersOf(record, *n);
    if (!draw) {
      refuseLine(record.line, draw.error().message());
      return;
    }
    // Checked last, so a line already refused for its date or numbers cannot decide whether the
    // draw-number column follows the program's count.
    if (std::optional<std::string> problem = drawNumberProblem(record, *n)) {
      refuseLine(record.line, std::move(*problem));
      return;
    }
    draws_.push_back({record.line, *n, *draw});
  }

  // Brings both layouts, six columns or one field with six numbers, to the same two arrays, so
  // that checkedNumbers applies the same rules. The names tell the reader where a bad number
  // stands, as in "number 3 of column 2".
  Result<Draw> numbersOf(const CsvRecord& record, DrawIndex n) const {
    std::array<std::string_view, kNumberColumns> fields;
    std::array<std::string, kNumberColumns> names;
    if (reading_.oneField()) {
      const std::string_view field = fieldOf(record, reading_.numbers.front());
      const std::vector<std::string_view> parts = numbersInOneField(field);
      const std::string column = columnName(reading_.numbers.front());
      // Must come before the copy below, which takes exactly six parts.
      if (parts.size() != kNumberColumns) {
        return Error(column + " holds " + plural(parts.size(), "number", "numbers") + " (" +
                     shownField(field) + "), not six");
      }
      for (std::size_t j = 0; j < kNumberColumns; ++j) {
        fields[j] = parts[j];
        names[j] = "number " + std::to_string(j + 1) + " of " + column;
      }
    } else {
      for (std::size_t j = 0; j < kNumberColumns; ++j) {
        fields[j] = fieldOf(record, reading_.numbers[j]);
        names[j] = columnName(reading_.numbers[j]);
      }
    }
    return checkedNumbers(fields, names, n);
  }

  // A draw-number column that agrees with the dates on its first line is
  // the program's own count, and every line must agree; one that does not
  // counts the draws its own way, which is said once.
  std::optional<std::string> drawNumberProblem(const CsvRecord& record, DrawIndex n) {
    if (!reading_.draw) return std::nullopt;
    const std::string_view field = fieldOf(record, *reading_.draw);
    const std::optional<int> given = wholeNumber(field);
    if (!drawCountAgrees_) {
      // An unreadable field leaves given empty, which never equals n, so it counts as
      // disagreement. The optional is empty until this point; afterwards its value holds for the
      // rest of the file.
      drawCountAgrees_ = given == n;
      if (!*drawCountAgrees_) {
        result_.notes.push_back(columnName(*reading_.draw) + " counts the draws its own way (" +
                                shownField(field) + " on line " + std::to_string(record.line) +
                                ", where the date is draw " + std::to_string(n) +
                                "); each draw's number is taken from its date");
      }
      return std::nullopt;
    }
    // Once the first line disagreed, the column is ignored. Once it agreed, a later line with
    // another or an unreadable number is refused.
    if (!*drawCountAgrees_ || given == n) return std::nullopt;
    return "the draw number " + shownField(field) + " is not that of the date: " + drawAndDay(n);
  }

  // The draws in calendar order, each once, without gaps, from where the
  // history needs them to start. A refused line may hold a missing draw:
  // gaps are looked for once every line is read.
  void checkSequence() {
    // Files may list the newest draw first, so the order is made here. The sort is stable: of two
    // lines with the same date, the later one in the file is refused and the message points to the
    // earlier.
    std::stable_sort(draws_.begin(), draws_.end(),
                     [](const DatedDraw& a, const DatedDraw& b) { return a.n < b.n; });
    for (std::size_t i = 1; i < draws_.size(); ++i) {
      const DatedDraw& before = draws_[i - 1];
      const DatedDraw& draw = draws_[i];
      if (draw.n == before.n) {
        refuse(draw.line, "the date of " + drawAndDay(draw.n) + " is also on line " +
                              std::to_string(before.line));
      } else if (draw.n > before.n + 1 && !lineRefused_) {
        refuse(draw.line, missingDrawsText(before.n + 1, draw.n - 1) + " before this line's " +
                              drawAndDay(draw.n) + "; " + std::string(kGapFiller));
      }
    }
    if (mode_ == ImportMode::Append) {
      for (const DatedDraw& draw : draws_) {
        // Appended files may overlap the stored draws as long as they agree with them. The index
        // is tested first so that the stored history is not asked for a draw beyond its newest.
        if (draw.n > current_.lastDrawIndex() || current_.draw(draw.n) == draw.draw) continue;
        refuse(draw.line, drawAndDay(draw.n) + " is " + drawText(draw.draw) + " here but " +
                              drawText(current_.draw(draw.n)) + " in the stored history");
      }
    }
    // With a line refused, neither the true first draw nor the true count is known, so the checks
    // below would mislead.
    if (lineRefused_) return;
    if (draws_.empty()) {
      refuse(0, "the file holds no draws");
      return;
    }
    const DatedDraw& first = draws_.front();
    if (mode_ == ImportMode::Replace && first.n != 1) {
      refuse(first.line, "the file starts with " + drawAndDay(first.n) +
                             "; a whole history starts with " + drawAndDay(1) +
                             " (--append adds draws after the stored ones)");
    }
    // With 3000 draws stored next is 3001; a file starting at draw 3003 leaves 3001 and 3002
    // missing.
    const DrawIndex next = current_.lastDrawIndex() + 1;
    if (mode_ == ImportMode::Append && first.n > next) {
      refuse(first.line, "the file starts with " + drawAndDay(first.n) +
                             ", which leaves a gap after the newest stored " +
                             drawAndDay(next - 1) + ": " + missingDrawsText(next, first.n - 1) +
                             "; " + std::string(kGapFiller));
    }
    // Acceptance up to here means the draws start at 1 and have no gaps or repeats, so the newest
    // draw's index is also their count. A file of 207 draws is refused, one of 208 passes.
    if (mode_ == ImportMode::Replace && result_.accepted() && draws_.back().n < kRingSlots) {
      refuse(0, "the file holds " + std::to_string(draws_.back().n) +
                    " draws; a whole history needs at least 208, two years of draws");
    }
  }

  // Relies on checkSequence having accepted the draws: sorted, without gaps, and joined to the
  // stored ones when appending.
  void build() {
    std::vector<Draw> archive;
    if (mode_ == ImportMode::Append) archive = current_.archive;
    for (const DatedDraw& draw : draws_) {
      // Draw n belongs at index n - 1. Stored draws that the file repeats are skipped, and the
      // next new one has n equal to size + 1, so pushing puts it in its place.
      if (draw.n > static_cast<DrawIndex>(archive.size())) archive.push_back(draw.draw);
    }
    // When an appended file brings nothing new, this is one past the newest draw of the result.
    result_.firstNew = mode_ == ImportMode::Append ? current_.lastDrawIndex() + 1 : 1;
    // The kept bytes come from the current history in both modes, even when each of its draws is
    // replaced.
    result_.history = historyOfArchive(std::move(archive), current_.keptBytes);
  }

  const CsvRecords& csv_;
  const TableShape shape_;
  const DrawHistory& current_;
  ImportMode mode_;
  ColumnReading reading_;
  DrawsImport result_;
  std::vector<DatedDraw> draws_;
  // Set on the first line whose draw number is read.
  std::optional<bool> drawCountAgrees_;
  bool lineRefused_ = false;
};

}  // namespace

DrawsImport importResultsCsv(const CsvRecords& csv, const DrawHistory& current, ImportMode mode,
                             const std::optional<std::string>& columns) {
  return ResultsReader(csv, current, mode).read(columns);
}

}  // namespace mirrabel
