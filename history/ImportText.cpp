/*
 * Turns the text fields of an import into checked numbers and draws, and values into the text its
 * messages show. checkedNumbers passes each field through wholeNumber, quotes an unreadable one
 * with shownField and returns at the first problem.
 */
#include "history/ImportText.h"

#include <charconv>
#include <cstdio>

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

std::optional<int> wholeNumber(std::string_view field) {
  // Nine digits reach at most 999999999, which fits a 32-bit int.
  if (field.empty() || field.size() > 9) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // from_chars stops at the first character that is no digit without reporting an error, so the
  // end test is what refuses "12a". It does accept a minus, so "-5" and even "-0" are refused by
  // the first character.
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

Result<Draw> checkedNumbers(const std::array<std::string_view, 6>& fields,
                            const std::array<std::string, 6>& names) {
  // The numbers a history file may hold, so that every history the program
  // loads goes out and in again through its CSV.
  Draw draw{};
  for (std::size_t j = 0; j < draw.size(); ++j) {
    const std::optional<int> number = wholeNumber(fields[j]);
    if (!number) return Error(names[j] + " " + shownField(fields[j]) + " is not a whole number");
    if (*number < kLowestNumber || *number > kHighestStoredNumber) {
      return Error(names[j] + " is " + std::to_string(*number) + ", outside 1.." +
                   std::to_string(kHighestStoredNumber));
    }
    draw[j] = static_cast<Number>(*number);
  }
  // Sorting puts equal numbers side by side, so comparing neighbours finds a repeat: 9, 4, 9
  // becomes 4, 9, 9.
  sortAscending(draw);
  for (std::size_t j = 1; j < draw.size(); ++j) {
    if (draw[j] == draw[j - 1]) {
      return Error("the number " + std::to_string(draw[j]) + " comes twice");
    }
  }
  return draw;
}

}  // namespace mirrabel
