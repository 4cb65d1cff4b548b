/*
 * Turns the text of --columns into a ColumnChoice, or into an Error that says which part was
 * refused. readColumnChoice splits the text at commas and each item at its first '=', and
 * ChoiceReader turns the value into columns counted from 0. The first problem found ends the
 * reading, so a caller gets a whole choice or none. Only after the last item are the chosen
 * columns compared with each other, since a clash can be between keys given in any order.
 */
#include "history/ColumnChoice.h"

#include <algorithm>
#include <cctype>

#include "history/ImportText.h"

namespace mirrabel {

namespace {

constexpr std::size_t kNumberColumns = 6;

bool sameName(std::string_view a, std::string_view b) {
  a = trimmedField(a);
  b = trimmedField(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Looks columns up for one call of readColumnChoice. It holds the header by reference, so the
// header must outlive it.
class ChoiceReader {
 public:
  ChoiceReader(const std::vector<std::string>& header, std::size_t columns)
      : header_(header), columns_(columns) {}

  // One column, by number or by name; nothing when `text` names none.
  std::optional<std::size_t> column(std::string_view text) const {
    text = trimmedField(text);
    // A number is taken as a position before any name is tried: with 8 columns "3" gives index 2,
    // and "9" gives nothing even if a header field is "9".
    if (const std::optional<int> n = wholeNumber(text)) {
      if (*n >= 1 && static_cast<std::size_t>(*n) <= columns_) {
        return static_cast<std::size_t>(*n - 1);
      }
      return std::nullopt;
    }
    // Names past `columns_` are not looked at, so an index returned here is below `columns_`. Of
    // two columns with the same name the first one wins.
    for (std::size_t c = 0; c < header_.size() && c < columns_; ++c) {
      if (!text.empty() && sameName(header_[c], text)) return c;
    }
    return std::nullopt;
  }

  // One column, or a range "3-8" / "Zahl 1-Zahl 6"; a name holding '-'
  // is tried whole first.
  std::optional<std::vector<std::size_t>> columnsOf(std::string_view text) const {
    if (const std::optional<std::size_t> one = column(text)) return std::vector{*one};
    // Each dash is tried in turn as the middle of the range. "Zahl-1-Zahl-6" fails at its first
    // dash ("Zahl" and "1-Zahl-6") and fits at the second ("Zahl-1" and "Zahl-6").
    for (std::size_t dash = text.find('-'); dash != std::string_view::npos;
         dash = text.find('-', dash + 1)) {
      const std::optional<std::size_t> first = column(text.substr(0, dash));
      const std::optional<std::size_t> last = column(text.substr(dash + 1));
      // A range that runs backwards, such as "8-3", is passed over here and ends up reported as an
      // unknown column.
      if (!first || !last || *last < *first) continue;
      std::vector<std::size_t> range;
      for (std::size_t c = *first; c <= *last; ++c) range.push_back(c);
      return range;
    }
    return std::nullopt;
  }

  std::string unknown(std::string_view text) const {
    std::string problem = "--columns: no column " + shownField(trimmedField(text)) +
                          "; the file has " + std::to_string(columns_) + " columns";
    if (!header_.empty()) {
      problem += ", named";
      for (std::size_t c = 0; c < header_.size() && c < columns_; ++c) {
        problem += (c == 0 ? " " : ", ") + shownField(header_[c]);
      }
    }
    return problem;
  }

 private:
  const std::vector<std::string>& header_;
  std::size_t columns_;
};

}  // namespace

Result<ColumnChoice> readColumnChoice(std::string_view text, const std::vector<std::string>& header,
                                      std::size_t columns) {
  const ChoiceReader reader(header, columns);
  ColumnChoice choice;
  std::vector<std::string_view> keys;
  std::size_t start = 0;
  // The test is <= so that an empty text, or the nothing after a last comma as in "date=1,", still
  // makes one empty item, which is refused below. After the last real item `start` is size + 1 and
  // the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = text.substr(start, end - start);
    start = end + 1;
    const std::size_t equals = item.find('=');
    const std::string_view key = trimmedField(item.substr(0, equals));
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
    if (equals == std::string_view::npos || trimmedField(value).empty()) {
      return Error("--columns: " + shownField(item) +
                   " is not NAME=VALUE (as in date=1,numbers=3-8)");
    }
    // Keys are compared before they are checked for meaning. The views in `keys` point into
    // `text`, which lives through the whole call.
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
      return Error("--columns names " + shownField(key) + " twice");
    }
    keys.push_back(key);
    if (key == "order") {
      if (trimmedField(value) == "day-first") {
        choice.slashOrder = SlashOrder::DayFirst;
      } else if (trimmedField(value) == "month-first") {
        choice.slashOrder = SlashOrder::MonthFirst;
      } else {
        return Error("--columns: order is day-first or month-first, not " + shownField(value));
      }
      continue;
    }
    if (key != "date" && key != "numbers" && key != "draw") {
      return Error("--columns: " + shownField(key) +
                   " is none of date, numbers, draw and order (as in date=1,numbers=3-8)");
    }
    const std::optional<std::vector<std::size_t>> named = reader.columnsOf(value);
    if (!named) return Error(reader.unknown(value));
    if (key == "numbers") {
      // "3-8" names 8 - 3 + 1 = 6 columns and passes; "3-7" names five and is refused.
      if (named->size() != 1 && named->size() != kNumberColumns) {
        return Error("--columns: numbers=" + std::string(trimmedField(value)) + " names " +
                     std::to_string(named->size()) +
                     " columns; name six side by side, or the one column that holds all six");
      }
      choice.numbers = *named;
    } else if (named->size() != 1) {
      return Error("--columns: " + std::string(key) + " is one column, not " +
                   std::to_string(named->size()));
    } else {
      (key == "date" ? choice.date : choice.draw) = named->front();
    }
  }
  // One column cannot be two things.
  std::vector<std::size_t> used;
  if (choice.date) used.push_back(*choice.date);
  if (choice.draw) used.push_back(*choice.draw);
  if (choice.numbers) used.insert(used.end(), choice.numbers->begin(), choice.numbers->end());
  // Compares each pair once; there are at most eight entries, a date, a draw and six numbers.
  // "date=3,numbers=3-8" meets index 2 twice and is reported as column 3.
  for (std::size_t i = 0; i < used.size(); ++i) {
    for (std::size_t j = i + 1; j < used.size(); ++j) {
      if (used[i] == used[j]) {
        return Error("--columns names column " + std::to_string(used[i] + 1) + " twice");
      }
    }
  }
  return choice;
}

}  // namespace mirrabel
