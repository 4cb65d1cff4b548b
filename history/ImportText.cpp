/*
 * Turns the text fields of an import into checked values, and draws and dates into the wording of
 * import messages. wholeNumber is the strict parser beneath checkedNumbers, which adds the range
 * and the no-repeats rule and quotes a bad field through shownField. The date texts build on each
 * other, from isoDate up to missingDrawsText, so a draw is worded alike in each message. No state
 * is kept between calls.
 */
#include "history/ImportText.h"

#include <charconv>
#include <cstdio>

#include "history/GameEras.h"

namespace mirrabel {

namespace {

// A field quoted in a message is cut after this many characters.
constexpr std::size_t kShownField = 24;

}  // namespace

std::string shownField(std::string_view field) {
  std::string text = "'";
  for (std::size_t i = 0; i < field.size() && i < kShownField; ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  if (field.size() > kShownField) text += "...";
  return text + "'";
}

std::string_view trimmedField(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  return field;
}

std::optional<int> wholeNumber(std::string_view field) {
  // Nine digits at most reach 999999999, which fits an int, so longer input is refused before it
  // is parsed.
  if (field.empty() || field.size() > 9) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // from_chars stops at the first non-digit without an error, so "12a" is caught by the end check.
  // It does accept a minus sign, hence the test of the first character, which refuses "-0" as
  // well. Leading zeros pass: "07" is 7.
  if (error != std::errc() || end != field.data() + field.size() || field[0] == '-') {
    return std::nullopt;
  }
  return value;
}

std::string isoDate(const DrawDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string weekdayAndIsoDate(const DrawDate& date) {
  return std::string(date.weekdayName) + " " + isoDate(date);
}

std::string drawAndDay(DrawIndex n) {
  return "draw " + std::to_string(n) + ", " + weekdayAndIsoDate(dateOfDraw(n));
}

std::string missingDrawsText(DrawIndex first, DrawIndex last) {
  if (first == last) return drawAndDay(first) + ", is missing";
  // Both ends count: draws 5 to 7 are 7 - 5 + 1 = 3. Expects first <= last.
  return std::to_string(last - first + 1) + " draws are missing, " + drawAndDay(first) + " to " +
         drawAndDay(last);
}

std::string eraText(DrawIndex n) {
  const auto day = [](DrawIndex draw) { return weekdayAndIsoDate(dateOfDraw(draw)); };
  if (n <= kLastDrawOf49) {
    return "the draws up to draw " + std::to_string(kLastDrawOf49) + " (" + day(kLastDrawOf49) +
           ") were drawn from 1..49";
  }
  // The eras are tested in ascending order, so this test needs no lower bound: draw 338 has
  // already failed the one above.
  if (n <= kLastDrawOf53) {
    return "draws " + std::to_string(kLastDrawOf49 + 1) + ".." + std::to_string(kLastDrawOf53) +
           " (" + day(kLastDrawOf49 + 1) + " to " + day(kLastDrawOf53) + ") were drawn from 1..53";
  }
  return "the draws from draw " + std::to_string(kLastDrawOf53 + 1) + " (" +
         day(kLastDrawOf53 + 1) + ") on are drawn from 1.." + std::to_string(kHighestNumber);
}

Result<Draw> checkedNumbers(const std::array<std::string_view, 6>& fields,
                            const std::array<std::string, 6>& names, DrawIndex n) {
  Draw draw{};
  for (std::size_t j = 0; j < draw.size(); ++j) {
    const std::optional<int> number = wholeNumber(fields[j]);
    if (!number) return Error(names[j] + " " + shownField(fields[j]) + " is not a whole number");
    if (*number < kLowestNumber || *number > highestNumberDrawnIn(n)) {
      return Error(names[j] + " is " + std::to_string(*number) + ", but " + eraText(n));
    }
    // The range was checked on the int, so the cast sees no value outside the era's numbers.
    draw[j] = static_cast<Number>(*number);
  }
  // Sorting puts equal numbers side by side, so comparing neighbours finds each repeat: 7, 3, 7
  // becomes 3, 7, 7.
  sortAscending(draw);
  for (std::size_t j = 1; j < draw.size(); ++j) {
    if (draw[j] == draw[j - 1]) {
      return Error("the number " + std::to_string(draw[j]) + " comes twice");
    }
  }
  return draw;
}

}  // namespace mirrabel
