/*
 * Turns the records of a results page into a draw history or a list of refused lines.
 * importResultsCsv makes a ResultsReader for one call: read finds the columns in the header, makes
 * a DatedDraw of each good line with the draw's number taken from its date, lets checkSequence
 * compare the draws with each other and with the stored history, and calls build only if the
 * result is still accepted. Problems gather in result_ while reading goes on, so one run can
 * report several lines. isResultsHeader must hold for the records first, since read uses the
 * header's columns without testing that they were found.
 */
#include "history/ResultsImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "history/Calendar.h"
#include "history/ImportText.h"

namespace mirrabel {

namespace {

using std::chrono::sys_days;

constexpr std::size_t kNumberColumns = 6;

std::string lowerCase(std::string_view name) {
  std::string lower;
  // std::tolower is defined only for unsigned char values and EOF, so a byte above 127 must not
  // reach it as a negative char.
  for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The name without blanks, '_', '-', '.' and '#', in lower case: "Ball #1" is "ball1".
std::string squeezed(std::string_view name) {
  std::string kept;
  for (const char c : lowerCase(name)) {
    if (c != ' ' && c != '_' && c != '-' && c != '.' && c != '#' && c != '\t') kept += c;
  }
  return kept;
}

bool isDateColumn(std::string_view name) {
  return lowerCase(name).find("date") != std::string::npos;
}

// "Ball 1", "B1", "Number 1", "N1", "Winning Number 1"; never a bonus or extra number.
bool isNumberColumn(std::string_view name) {
  const std::string word = squeezed(name);
  // Tested before the suffixes, because "Bonus Number 1" would otherwise pass as a number column
  // through its "number" ending.
  for (const char* extra : {"bonus", "extra", "supp", "additional", "special"}) {
    if (word.find(extra) != std::string::npos) return false;
  }
  std::size_t digits = word.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(word[digits - 1]))) --digits;
  // A number column must end in a digit, so "Winning Numbers" is not one.
  if (digits == word.size()) return false;
  const std::string_view stem = std::string_view(word).substr(0, digits);
  // Only the end of the stem is compared, so words in front do not matter: "Winning Number 1" is
  // squeezed to "winningnumber1", whose stem "winningnumber" ends in "number".
  for (const char* suffix : {"ball", "number", "num", "no", "nr", "n", "b"}) {
    if (stem.ends_with(suffix)) return true;
  }
  return false;
}

// Positions in a record's fields. The entries of `numbers` ascend and all lie after `date`.
struct Columns {
  std::size_t date = 0;
  std::vector<std::size_t> numbers;
};

std::optional<Columns> columnsOf(const CsvRecord& header) {
  Columns columns;
  const auto date = std::find_if(header.fields.begin(), header.fields.end(),
                                 [](const std::string& name) { return isDateColumn(name); });
  if (date == header.fields.end()) return std::nullopt;
  columns.date = static_cast<std::size_t>(date - header.fields.begin());
  // The search starts after the date column and takes the first six matches; a seventh number
  // column is left out and later listed as ignored.
  for (std::size_t i = columns.date + 1; i < header.fields.size(); ++i) {
    if (columns.numbers.size() < kNumberColumns && isNumberColumn(header.fields[i])) {
      columns.numbers.push_back(i);
    }
  }
  // One number column is enough to recognise the header. A count below six is left to read, which
  // can then tell the user how many were found.
  if (columns.numbers.empty()) return std::nullopt;
  return columns;
}

// A date as the file writes it, before it is checked against the calendar.
struct WrittenDate {
  enum class Form { Iso, Slash, Dot, Other };
  Form form = Form::Other;
  int first = 0, second = 0, year = 0;  // in the order written; ISO as year, month, day
  bool twoDigitYear = false;
};

// Splits "a<sep>b<sep>c" into three whole numbers.
bool threeParts(std::string_view text, char separator, int& a, int& b, int& c,
                std::size_t& lastLength) {
  const std::size_t one = text.find(separator);
  if (one == std::string_view::npos) return false;
  const std::size_t two = text.find(separator, one + 1);
  // A third separator refuses the field, so "1/2/3/4" is not read as a date with something left
  // over.
  if (two == std::string_view::npos || text.find(separator, two + 1) != std::string_view::npos) {
    return false;
  }
  const auto x = wholeNumber(text.substr(0, one));
  const auto y = wholeNumber(text.substr(one + 1, two - one - 1));
  const auto z = wholeNumber(text.substr(two + 1));
  if (!x || !y || !z) return false;
  a = *x;
  b = *y;
  c = *z;
  // The length of the last part is handed back because its value no longer shows how it was
  // written: "24" and "0024" both give 24.
  lastLength = text.size() - two - 1;
  return true;
}

WrittenDate writtenDate(std::string_view field) {
  WrittenDate date;
  std::size_t lastLength = 0;
  int a = 0, b = 0, c = 0;
  // The first dash must follow exactly four characters, so "24-12-25" is not taken for an ISO date
  // and ends as Other.
  if (threeParts(field, '-', a, b, c, lastLength) && field.find('-') == 4) {
    // The year goes to its own field and the rest moves up: 2024-03-09 gives first 3, second 9,
    // year 2024.
    date = {WrittenDate::Form::Iso, b, c, a, false};
  } else if (threeParts(field, '/', a, b, c, lastLength)) {
    date = {WrittenDate::Form::Slash, a, b, c, lastLength <= 2};
  } else if (threeParts(field, '.', a, b, c, lastLength)) {
    date = {WrittenDate::Form::Dot, a, b, c, lastLength <= 2};
  }
  return date;
}

std::optional<sys_days> validDay(int year, int month, int day) {
  const std::chrono::year_month_day ymd{std::chrono::year{year},
                                        std::chrono::month{unsigned(month)},
                                        std::chrono::day{unsigned(day)}};
  // Month and day are tested as ints because std::chrono keeps them in a byte, where a value such
  // as 257 need not survive. ok() then refuses days the month lacks, such as 30 February.
  if (month < 1 || month > 12 || day < 1 || day > 31 || !ymd.ok()) return std::nullopt;
  return sys_days(ymd);
}

std::string monthDay(int month, int day) {
  return std::string(monthName(month)) + " " + std::to_string(day);
}

// The day of a date field; `dayFirst` is set when the file's slash dates are
// known to write the day first.
Result<sys_days> dayOf(std::string_view field, bool dayFirst) {
  const WrittenDate date = writtenDate(field);
  const std::string shown = shownField(field);
  if (date.form == WrittenDate::Form::Other) {
    return Error("the date " + shown + " is not written YYYY-MM-DD, DD/MM/YYYY or DD.MM.YYYY");
  }
  if (date.twoDigitYear) {
    return Error("the date " + shown + " has a two-digit year; write it with four digits");
  }
  // Slash and dot dates are taken day first; only ISO dates have the month in `first`.
  int day = date.first;
  int month = date.second;
  if (date.form == WrittenDate::Form::Iso) {
    month = date.first;
    day = date.second;
  }
  // Only a slash date with two different parts up to 12 is ambiguous: 03/04/2024 is refused unless
  // dayFirst is set, while 05/05/2024 is the same day either way. 12/25/2024 passes this test with
  // month 25 and is refused by validDay.
  if (date.form == WrittenDate::Form::Slash && !dayFirst && day <= 12 && month <= 12 &&
      day != month) {
    return Error("the date " + shown + " could be " + monthDay(month, day) + " or " +
                 monthDay(day, month) + "; write it YYYY-MM-DD");
  }
  const std::optional<sys_days> valid = validDay(date.year, month, day);
  if (!valid) return Error("the date " + shown + " is not a day of the calendar");
  return *valid;
}

// Whether some slash date of the file has a first part above 12: a day.
bool slashDatesWriteTheDayFirst(const CsvRecords& csv, std::size_t dateColumn) {
  // Record 0 is the header. The whole file is searched before any line is read, so a telling date
  // near the end also settles the lines above it.
  for (std::size_t r = 1; r < csv.records.size(); ++r) {
    const CsvRecord& record = csv.records[r];
    if (dateColumn >= record.fields.size()) continue;
    const WrittenDate date = writtenDate(record.fields[dateColumn]);
    // The upper bound keeps a field such as 2024/03/04, whose first part is a year, from counting
    // as proof of a day.
    if (date.form == WrittenDate::Form::Slash && date.first > 12 && date.first <= 31) return true;
  }
  return false;
}

std::string drawAndDay(DrawIndex n) {
  return "draw " + std::to_string(n) + ", " + weekdayAndIsoDate(dateOfDraw(n));
}

// The draw of a date, or why there is none.
Result<DrawIndex> drawOf(sys_days day) {
  if (const std::optional<DrawIndex> n = drawOnDate(day)) return *n;
  const std::chrono::year_month_day ymd{day};
  const std::chrono::weekday weekday{day};
  DrawDate shown;
  // c_encoding counts from Sunday as 0, and the 1 added makes Sunday 1 and Saturday 7.
  shown.weekdayName = mirrabel::weekdayName(static_cast<int>(weekday.c_encoding()) + 1);
  shown.year = static_cast<int>(ymd.year());
  shown.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  shown.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  const DrawIndex next = firstDrawFrom(day);
  // A day before draw 1 has no earlier neighbour: the message below would ask for the date of draw
  // 0.
  if (next == 1 && day < sys_days(dateOfDraw(1).ymd)) {
    return Error(weekdayAndIsoDate(shown) + " lies before the first draw, " + drawAndDay(1));
  }
  return Error(weekdayAndIsoDate(shown) + " is not a draw day; the nearest are " +
               drawAndDay(next - 1) + " and " + drawAndDay(next));
}

// "draw 1015, Wednesday 1996-12-25, is missing", or the first and last of several.
std::string missingDraws(DrawIndex first, DrawIndex last) {
  if (first == last) return drawAndDay(first) + ", is missing";
  // Both ends are missing, hence the 1 added: draws 1015 to 1017 are 3. The caller must pass first
  // no greater than last.
  return std::to_string(last - first + 1) + " draws are missing, " + drawAndDay(first) + " to " +
         drawAndDay(last);
}

struct DatedDraw {
  int line = 0;
  DrawIndex n = 0;
  Draw draw{};
};

// Good for one read only, since read moves result_ out at its end. It keeps a reference to the
// current history, which must outlive it.
class ResultsReader {
 public:
  ResultsReader(const DrawHistory& current, ImportMode mode) : current_(current), mode_(mode) {}

  DrawsImport read(const CsvRecords& csv) {
    const CsvRecord& header = csv.records.front();
    const Columns columns = *columnsOf(header);
    if (columns.numbers.size() < kNumberColumns) {
      refuse(header.line, "the header names " + std::to_string(columns.numbers.size()) +
                              " number columns after the date column " +
                              shownField(header.fields[columns.date]) +
                              "; a draw needs six, named like Ball 1, Number 1 or N1");
      return std::move(result_);
    }
    listIgnored(header, columns);
    std::array<std::string, kNumberColumns> names;
    for (std::size_t j = 0; j < kNumberColumns; ++j) names[j] = header.fields[columns.numbers[j]];
    const bool dayFirst = slashDatesWriteTheDayFirst(csv, columns.date);

    // The last number column has the highest index of all columns used, so this one length covers
    // every access below. With the date at 0 and the numbers at 1 to 6, a record needs 7 fields;
    // further fields may be absent.
    const std::size_t needed = columns.numbers.back() + 1;
    for (std::size_t r = 1; r < csv.records.size() && !result_.stoppedEarly; ++r) {
      const CsvRecord& record = csv.records[r];
      if (record.fields.size() < needed) {
        refuse(record.line, std::to_string(record.fields.size()) + " fields where the header's " +
                                "date and six numbers need " + std::to_string(needed));
        continue;
      }
      Result<sys_days> day = dayOf(record.fields[columns.date], dayFirst);
      if (!day) {
        refuse(record.line, day.error().message());
        continue;
      }
      Result<DrawIndex> n = drawOf(*day);
      if (!n) {
        refuse(record.line, n.error().message());
        continue;
      }
      // Refused line by line, so that a mistyped far-off year does not turn up in checkSequence as
      // a huge gap.
      if (*n > kMostDraws) {
        refuse(record.line, drawAndDay(*n) + " is beyond the " + std::to_string(kMostDraws) +
                                " draws the history can hold");
        continue;
      }
      std::array<std::string_view, kNumberColumns> numbers;
      for (std::size_t j = 0; j < kNumberColumns; ++j)
        numbers[j] = record.fields[columns.numbers[j]];
      Result<Draw> draw = checkedNumbers(numbers, names);
      if (!draw) {
        refuse(record.line, draw.error().message());
        continue;
      }
      draws_.push_back({record.line, *n, *draw});
    }
    if (csv.unclosedQuoteLine != 0) {
      refuse(csv.unclosedQuoteLine, "a quoted field is not closed before the end of the file");
    }
    // After an early stop draws_ holds only part of the file, and the gaps found in it would mean
    // nothing.
    if (!result_.stoppedEarly) checkSequence();
    if (result_.accepted()) build();
    // In line order, as the file is read; what concerns the whole file last.
    std::stable_sort(result_.refused.begin(), result_.refused.end(),
                     [](const RefusedLine& a, const RefusedLine& b) {
                       return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
                     });
    return std::move(result_);
  }

 private:
  void refuse(int line, std::string problem) { result_.refuse(line, std::move(problem)); }

  void listIgnored(const CsvRecord& header, const Columns& columns) {
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
      const bool read =
          i == columns.date ||
          std::find(columns.numbers.begin(), columns.numbers.end(), i) != columns.numbers.end();
      if (!read) result_.ignoredColumns.push_back(header.fields[i]);
    }
  }

  // The draws in calendar order, each once, without gaps, from where the
  // history needs them to start.
  void checkSequence() {
    // Sorting by draw number lets one pass over neighbours find both repeats and gaps. Being
    // stable, it keeps two lines of the same date in file order, so the later line is refused and
    // names the earlier one.
    std::stable_sort(draws_.begin(), draws_.end(),
                     [](const DatedDraw& a, const DatedDraw& b) { return a.n < b.n; });
    std::vector<RefusedLine> problems;
    for (std::size_t i = 1; i < draws_.size(); ++i) {
      const DatedDraw& before = draws_[i - 1];
      const DatedDraw& draw = draws_[i];
      if (draw.n == before.n) {
        problems.push_back({draw.line, "the date of " + drawAndDay(draw.n) + " is also on line " +
                                           std::to_string(before.line)});
      } else if (draw.n > before.n + 1) {
        problems.push_back({draw.line, missingDraws(before.n + 1, draw.n - 1) +
                                           " before this line's " + drawAndDay(draw.n)});
      }
    }
    if (draws_.empty()) {
      // When lines were already refused, they explain why no draws are left, so this message is
      // added only if there were none.
      if (result_.accepted()) refuse(0, "the file holds no draws");
      return;
    }
    const DatedDraw& first = draws_.front();
    if (mode_ == ImportMode::Replace) {
      if (first.n != 1) {
        problems.push_back({first.line, "the file starts with " + drawAndDay(first.n) +
                                            "; a whole history starts with " + drawAndDay(1) +
                                            " (--append adds draws after the stored ones)"});
      }
    } else {
      const DrawIndex next = current_.lastDrawIndex() + 1;
      // An append may overlap the stored draws but not skip any: with 1014 stored, a file may
      // start at 1015 or earlier, while a start at 1017 reports 1015 to 1016 as missing.
      if (first.n > next) {
        problems.push_back({first.line, "the file starts with " + drawAndDay(first.n) +
                                            ", which leaves a gap after the newest stored " +
                                            drawAndDay(next - 1) + ": " +
                                            missingDraws(next, first.n - 1)});
      }
      for (const DatedDraw& draw : draws_) {
        // A draw the history already holds must agree with it. The index test comes first because
        // current_.draw is asked only for stored draws.
        if (draw.n > current_.lastDrawIndex() || current_.draw(draw.n) == draw.draw) continue;
        problems.push_back({draw.line, drawAndDay(draw.n) + " is " + drawText(draw.draw) +
                                           " here but " + drawText(current_.draw(draw.n)) +
                                           " in the stored history"});
      }
    }
    for (RefusedLine& problem : problems) refuse(problem.line, std::move(problem.problem));
    // Runs after the problems are refused: if the result is still accepted, the draws run from 1
    // without gap or repeat, so the last draw's number is also their count.
    if (mode_ == ImportMode::Replace && result_.accepted() && draws_.back().n < kRingSlots) {
      refuse(0, "the file holds " + std::to_string(draws_.back().n) +
                    " draws; the history needs at least 208, the two years of the recent ring");
    }
  }

  void build() {
    std::vector<Draw> archive;
    if (mode_ == ImportMode::Append) archive = current_.archive;
    for (const DatedDraw& draw : draws_) {
      // Draw n belongs at index n - 1, so a draw is added only if its number exceeds the current
      // size. With 1014 stored and a file of 1010 to 1016, the first five are skipped and 1015 and
      // 1016 are added.
      if (draw.n > static_cast<DrawIndex>(archive.size())) archive.push_back(draw.draw);
    }
    // If an append brings nothing new, this is one past the last draw of the resulting history.
    result_.firstNew = mode_ == ImportMode::Append ? current_.lastDrawIndex() + 1 : 1;
    // The kept bytes come from the current history in both modes, so a replacement changes the
    // draws but not them.
    result_.history = historyOfArchive(std::move(archive), current_.keptBytes);
  }

  const DrawHistory& current_;
  ImportMode mode_;
  DrawsImport result_;
  std::vector<DatedDraw> draws_;
};

}  // namespace

bool isResultsHeader(const CsvRecords& csv) {
  // The emptiness test must come first, as front() on an empty vector is undefined.
  return !csv.records.empty() && columnsOf(csv.records.front()).has_value();
}

DrawsImport importResultsCsv(const CsvRecords& csv, const DrawHistory& current, ImportMode mode) {
  return ResultsReader(current, mode).read(csv);
}

}  // namespace mirrabel
