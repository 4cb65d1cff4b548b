/*
 * Works out from the fields themselves which columns of a results file hold the dates, the six
 * numbers and the count of draws. tableShapeOf comes first and settles the width and whether the
 * first record is a header; findColumns takes that shape, which must come from the same records.
 * Finder then gathers facts about each column once, pairs each possible date column with each
 * possible set of number columns, and narrows the pairs by three tests in turn. A test that no
 * pair passes is ignored, so narrowing never empties the list. Short lines are read through
 * fieldOf, which gives an empty field past their end.
 */
#include "history/ColumnFinder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "history/DateReader.h"
#include "history/Draw.h"
#include "history/ImportText.h"

namespace mirrabel {

namespace {

constexpr std::size_t kNumberColumns = 6;

// A number any era of the game drew; which era a draw belongs to is checked
// once its date is known.
bool isGameNumber(std::string_view field) {
  const std::optional<int> n = wholeNumber(trimmedField(field));
  return n && *n >= kLowestNumber && *n <= kHighestStoredNumber;
}

// Six distinct numbers of the game.
template <class Fields>
bool isDraw(const Fields& fields) {
  // Must stay ahead of the loop: a field split into parts can give any number of them, and the
  // loop indexes six.
  if (fields.size() != kNumberColumns) return false;
  std::array<int, kNumberColumns> numbers{};
  for (std::size_t j = 0; j < kNumberColumns; ++j) {
    if (!isGameNumber(fields[j])) return false;
    numbers[j] = *wholeNumber(trimmedField(fields[j]));
  }
  // Sorting brings equal numbers side by side, so one look at neighbours finds a repeat: 9 4 33 9
  // 36 39 becomes 4 9 9 33 36 39 and is no draw.
  std::sort(numbers.begin(), numbers.end());
  return std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
}

bool isDrawInOneField(std::string_view field) {
  return isDraw(numbersInOneField(field));
}

// What the fields of one column are, over the lines of draws.
struct ColumnFacts {
  int dates = 0;
  int numbers = 0;
  int wholeDraws = 0;
  // Whole numbers on every line, each one more (or each one less) than the
  // line before, over three lines or more, or above the game's numbers: a
  // bonus number may step by one on two lines, a count of draws always does.
  bool countsDraws = false;
};

// At least half the lines, rounded up: 2 of 4 fit, 2 of 5 do not (4 < 5), 3 of 5 do. The test for
// 0 keeps a column from fitting a file without lines of draws.
bool fitsMost(int count, std::size_t rows) {
  return count > 0 && 2 * static_cast<std::size_t>(count) >= rows;
}

// "Ball 3", "N3", "3. Zahl": the one number in a column's name.
std::optional<int> numberInName(std::string_view name) {
  std::optional<int> found;
  for (std::size_t i = 0; i < name.size();) {
    if (name[i] < '0' || name[i] > '9') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    // A second number makes the name ambiguous, so "Zahl 1 of 6" counts as having none.
    if (found) return std::nullopt;
    found = wholeNumber(name.substr(i, end - i));
    if (!found) return std::nullopt;
    i = end;
  }
  return found;
}

// True when the six names carry 1 to 6 in that order. A name without a number gives an empty
// optional, which equals no int, so one such name fails the whole set. `columns` must be indexes
// into shape.names.
bool headerNumbersThem(const TableShape& shape, const std::vector<std::size_t>& columns) {
  if (!shape.header || columns.size() != kNumberColumns) return false;
  for (std::size_t j = 0; j < columns.size(); ++j) {
    if (numberInName(shape.names[columns[j]]) != static_cast<int>(j + 1)) return false;
  }
  return true;
}

// Keeps a reference to the shape and pointers into the records, so both must outlive it and the
// records must not change meanwhile.
class Finder {
 public:
  Finder(const CsvRecords& csv, const TableShape& shape) : shape_(shape) {
    // The header record is skipped here, so every count and every "at least half" below is over
    // lines of draws alone.
    for (std::size_t r = shape.header ? 1 : 0; r < csv.records.size(); ++r) {
      rows_.push_back(&csv.records[r]);
    }
    facts_.resize(shape.columns);
    // Has to follow the filling of `rows_`, which factsOf walks through.
    for (std::size_t c = 0; c < shape.columns; ++c) facts_[c] = factsOf(c);
  }

  ColumnSearch search(const ColumnChoice& choice) const {
    ColumnSearch result;
    std::vector<std::size_t> dates;
    if (choice.date) {
      dates.push_back(*choice.date);
    } else {
      for (std::size_t c = 0; c < facts_.size(); ++c) {
        // An empty choice.draw is unequal to every index, so without a chosen draw column none is
        // held back.
        if (c != choice.draw && fitsMost(facts_[c].dates, rows_.size())) dates.push_back(c);
      }
    }
    std::vector<std::vector<std::size_t>> numbers;
    // Chosen numbers are taken without looking at the content; a chosen date above is treated the
    // same way.
    if (choice.numbers) {
      numbers.push_back(*choice.numbers);
    } else {
      numbers = numberCandidates(choice);
    }
    for (std::size_t date : dates) {
      for (const std::vector<std::size_t>& six : numbers) {
        // A date column that lies inside the six cannot go with them. Pairs are skipped one by
        // one, so the same six may still go with another date column.
        if (std::find(six.begin(), six.end(), date) != six.end()) continue;
        ColumnReading reading{date, six, choice.draw};
        if (!reading.draw) reading.draw = drawColumnBeside(reading);
        result.readings.push_back(std::move(reading));
      }
    }
    // The order of the three tests matters, since each sees what the one before left. This one
    // comes first because a draw count with small values can pass as a game number and shift the
    // six by one column.
    keepWhereAny(result.readings, [this](const ColumnReading& reading) {
      return std::none_of(reading.numbers.begin(), reading.numbers.end(),
                          [this](std::size_t c) { return facts_[c].countsDraws; });
    });
    // numberCandidates lets six columns through even when a line repeats a number; here those with
    // six different numbers on at least half the lines are preferred.
    keepWhereAny(result.readings, [this](const ColumnReading& reading) {
      return fitsMost(distinctDraws(reading.numbers), rows_.size());
    });
    keepWhereAny(result.readings, [this](const ColumnReading& reading) {
      return headerNumbersThem(shape_, reading.numbers);
    });
    if (result.readings.empty()) result.missing = missing(dates);
    return result;
  }

 private:
  ColumnFacts factsOf(std::size_t c) const {
    ColumnFacts facts;
    std::optional<int> previous;
    int step = 0;
    // A single line shows no step, so it is no evidence of counting.
    bool counts = rows_.size() >= 2;
    bool aboveTheNumbers = false;
    for (const CsvRecord* row : rows_) {
      const std::string_view field = fieldOf(*row, c);
      if (writtenDate(field)) ++facts.dates;
      if (isGameNumber(field)) ++facts.numbers;
      if (isDrawInOneField(field)) ++facts.wholeDraws;
      const std::optional<int> n = wholeNumber(trimmedField(field));
      if (n && *n > kHighestStoredNumber) aboveTheNumbers = true;
      if (!n) {
        counts = false;
      } else if (previous) {
        const int change = *n - *previous;
        // The first change may be 1 or -1 and sets the direction; later ones must equal it. 12,
        // 13, 14 counts; 12, 13, 12 changes by 1 and then by -1 and does not.
        if ((change != 1 && change != -1) || (step != 0 && change != step)) counts = false;
        step = change;
      }
      previous = n;
    }
    // Two lines are enough only when a value lies above kHighestStoredNumber, which no drawn
    // number can.
    facts.countsDraws = counts && (rows_.size() >= 3 || aboveTheNumbers);
    return facts;
  }

  // Six number columns side by side that hold six of the game's numbers on
  // most lines, and columns holding a whole draw in one field.
  std::vector<std::vector<std::size_t>> numberCandidates(const ColumnChoice& choice) const {
    std::vector<std::vector<std::size_t>> candidates;
    auto free = [&choice](std::size_t c) { return c != choice.date && c != choice.draw; };
    // Slides a window of six over the columns; eight columns give the starts 0, 1 and 2. Written
    // as a sum because facts_.size() - 6 would wrap around in a table of fewer than six columns.
    for (std::size_t first = 0; first + kNumberColumns <= facts_.size(); ++first) {
      std::vector<std::size_t> six;
      for (std::size_t c = first; c < first + kNumberColumns; ++c) {
        if (free(c) && fitsMost(facts_[c].numbers, rows_.size())) six.push_back(c);
      }
      if (six.size() != kNumberColumns) continue;
      int draws = 0;
      for (const CsvRecord* row : rows_) {
        std::array<std::string_view, kNumberColumns> fields;
        for (std::size_t j = 0; j < kNumberColumns; ++j) fields[j] = fieldOf(*row, six[j]);
        if (std::all_of(fields.begin(), fields.end(), isGameNumber)) ++draws;
      }
      if (fitsMost(draws, rows_.size())) candidates.push_back(std::move(six));
    }
    for (std::size_t c = 0; c < facts_.size(); ++c) {
      if (free(c) && fitsMost(facts_[c].wholeDraws, rows_.size())) candidates.push_back({c});
    }
    return candidates;
  }

  // The lines on which `numbers` hold six distinct numbers of the game.
  int distinctDraws(const std::vector<std::size_t>& numbers) const {
    int draws = 0;
    for (const CsvRecord* row : rows_) {
      // One column means a whole draw in its field; otherwise `numbers` must hold six columns, as
      // the loop below indexes that many.
      if (numbers.size() == 1) {
        draws += isDrawInOneField(fieldOf(*row, numbers.front())) ? 1 : 0;
        continue;
      }
      std::array<std::string_view, kNumberColumns> fields;
      for (std::size_t j = 0; j < kNumberColumns; ++j) fields[j] = fieldOf(*row, numbers[j]);
      draws += isDraw(fields) ? 1 : 0;
    }
    return draws;
  }

  // The leftmost counting column that the reading does not already use for its date or numbers.
  std::optional<std::size_t> drawColumnBeside(const ColumnReading& reading) const {
    for (std::size_t c = 0; c < facts_.size(); ++c) {
      if (facts_[c].countsDraws && !reading.reads(c)) return c;
    }
    return std::nullopt;
  }

  // Narrows the readings to those that pass, unless none does.
  template <class Test>
  static void keepWhereAny(std::vector<ColumnReading>& readings, Test passes) {
    // Checked before anything is erased, so that a test nobody passes leaves the list as it was.
    if (readings.size() < 2 || std::none_of(readings.begin(), readings.end(), passes)) return;
    std::erase_if(readings, [&passes](const ColumnReading& r) { return !passes(r); });
  }

  // Neither a date nor a number is both, so a reading is missing only for want of one.
  std::string missing(const std::vector<std::size_t>& dates) const {
    if (dates.empty()) {
      return "no column holds dates; a draw's date is written like 2026-01-24, 24.01.2026, "
             "24/01/2026, 24 Jan 2026 or January 24, 2026";
    }
    std::string found;
    int count = 0;
    // Lists the columns that look right on their own, counted from 1, to show the user how close
    // the file comes to six side by side.
    for (std::size_t c = 0; c < facts_.size(); ++c) {
      if (!fitsMost(facts_[c].numbers, rows_.size())) continue;
      found += (found.empty() ? "" : ", ") + std::to_string(c + 1);
      ++count;
    }
    std::string text =
        "no six columns side by side hold the game's numbers, and no column holds all six in one "
        "field, like 4 9 33 36 39 47";
    if (count == 1) text += " (only column " + found + " holds such numbers)";
    if (count > 1) text += " (the columns that hold such numbers: " + found + ")";
    return text;
  }

  const TableShape& shape_;
  std::vector<const CsvRecord*> rows_;
  std::vector<ColumnFacts> facts_;
};

}  // namespace

std::string_view fieldOf(const CsvRecord& record, std::size_t column) {
  // The view points into the record's own string and is good only while the record stays
  // unchanged.
  return column < record.fields.size() ? std::string_view(record.fields[column])
                                       : std::string_view();
}

std::vector<std::string_view> numbersInOneField(std::string_view field) {
  field = trimmedField(field);
  std::vector<std::string_view> parts;
  // The first separator in this order that occurs decides alone: "4-9,33" is split at '-' into "4"
  // and "9,33", and ',' is not tried after it.
  for (const char separator : {'-', ',', ';', '/', '|'}) {
    if (field.find(separator) == std::string_view::npos) continue;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = field.find(separator, start);
      // On the last part `end` is npos, and substr cuts the huge length down to the rest of the
      // field. Empty parts are kept, so "4,,9" gives three parts and a missing number is not
      // hidden.
      parts.push_back(trimmedField(field.substr(start, end - start)));
      if (end == std::string_view::npos) return parts;
      start = end + 1;
    }
  }
  std::size_t start = 0;
  while (start < field.size()) {
    // A run of blanks counts as one gap and makes no empty part, unlike the separators above.
    if (field[start] == ' ' || field[start] == '\t') {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < field.size() && field[end] != ' ' && field[end] != '\t') ++end;
    parts.push_back(field.substr(start, end - start));
    start = end;
  }
  return parts;
}

TableShape tableShapeOf(const CsvRecords& csv) {
  TableShape shape;
  std::size_t widest = 0;
  for (const CsvRecord& record : csv.records) widest = std::max(widest, record.fields.size());
  auto emptyEverywhere = [&csv](std::size_t c) {
    return std::all_of(csv.records.begin(), csv.records.end(), [c](const CsvRecord& record) {
      return trimmedField(fieldOf(record, c)).empty();
    });
  };
  // Drops empty columns from the right end only, so indexes keep their meaning; an empty column in
  // the middle stays. Nine columns with the last two empty give `columns` 7 and
  // `blankTrailingColumns` 2.
  shape.columns = widest;
  while (shape.columns > 0 && emptyEverywhere(shape.columns - 1)) --shape.columns;
  shape.blankTrailingColumns = widest - shape.columns;
  if (csv.records.empty()) return shape;
  const CsvRecord& first = csv.records.front();
  // Every line of draws has a date; a header has none, though it may name
  // the number columns 1 to 6.
  shape.header = std::none_of(first.fields.begin(), first.fields.end(),
                              [](const std::string& f) { return writtenDate(f).has_value(); });
  if (shape.header) {
    // Goes by `columns` rather than the header's own length: a short header gets empty names at
    // its end, and names can be indexed by any column of the table.
    for (std::size_t c = 0; c < shape.columns; ++c) {
      shape.names.emplace_back(trimmedField(fieldOf(first, c)));
    }
  }
  return shape;
}

ColumnSearch findColumns(const CsvRecords& csv, const TableShape& shape,
                         const ColumnChoice& choice) {
  return Finder(csv, shape).search(choice);
}

}  // namespace mirrabel
