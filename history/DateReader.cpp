/*
 * Reads a date in two steps, because 03/04/2026 has no single meaning on its own. writtenDate
 * takes a field apart by its form, without checking the calendar, and leaves a slash date as two
 * undecided numbers. slashEvidence tells what one such date says about the order, and
 * dayOfWrittenDate, given the order, makes the calendar day or an Error for the user. Weekdays are
 * 0 for Sunday to 6 for Saturday in this code, while weekdayName counts from 1, hence the + 1 and
 * - 1 around its calls.
 */
#include "history/DateReader.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

#include "history/Calendar.h"
#include "history/ImportText.h"

namespace mirrabel {

namespace {

using std::chrono::sys_days;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// 1..12 for "jan", "january", "sept" and the like, in any case; else 0.
int monthNamed(std::string_view word) {
  const std::string lower = lowerCase(word);
  // Four letters, so neither the full name nor the three-letter rule below would match it.
  if (lower == "sept") return 9;
  for (int month = 1; month <= 12; ++month) {
    const std::string name = lowerCase(monthName(month));
    // A short form has exactly three letters: "jan" matches, "ja" and "janu" do not.
    if (lower == name || (lower.size() == 3 && name.starts_with(lower))) return month;
  }
  return 0;
}

// 0 Sunday .. 6 Saturday for "sat", "saturday" and the like; else -1.
int weekdayNamed(std::string_view word) {
  const std::string lower = lowerCase(word);
  for (int weekday = 1; weekday <= 7; ++weekday) {
    const std::string name = lowerCase(weekdayName(weekday));
    if (lower == name || (lower.size() == 3 && name.starts_with(lower))) return weekday - 1;
  }
  return -1;
}

// A day of the month as written: one or two digits, "24th" too.
std::optional<int> dayNumber(std::string_view word) {
  for (const char* suffix : {"st", "nd", "rd", "th"}) {
    // The length test leaves at least one character before the suffix: "4th" becomes "4", and a
    // bare "th" stays and fails the digit test.
    if (word.size() > 2 && lowerCase(word.substr(word.size() - 2)) == suffix) {
      word.remove_suffix(2);
      break;
    }
  }
  // Checks the form only; 45 passes here and is refused later by calendarDay.
  if (word.size() > 2 || !allDigits(word)) return std::nullopt;
  return wholeNumber(word);
}

// A year of four digits, or of two (kept, so that the user is told to write four).
std::optional<int> yearNumber(std::string_view word, bool& twoDigits) {
  if ((word.size() != 4 && word.size() != 2) || !allDigits(word)) return std::nullopt;
  // Tells the caller of the short form instead of guessing a century.
  twoDigits = word.size() == 2;
  return wholeNumber(word);
}

// Splits at blanks, commas, dots, dashes and slashes.
std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // Runs one step past the end so that the last word is cut too. Separators in a row make no empty
  // words: "January 24, 2026" gives three words despite the comma and blank.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool cut = i == text.size() || text[i] == ' ' || text[i] == ',' || text[i] == '.' ||
                     text[i] == '-' || text[i] == '/' || text[i] == '\t';
    if (!cut) continue;
    if (i > start) words.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return words;
}

// "24 Jan 2026", "24-Jan-2026", "January 24, 2026".
std::optional<WrittenDate> namedMonthDate(std::string_view text) {
  const std::vector<std::string_view> words = wordsOf(text);
  if (words.size() != 3) return std::nullopt;
  WrittenDate date;
  // The year must be the last word, so "2026 Jan 24" is not read as a date.
  std::optional<int> year = yearNumber(words[2], date.twoDigitYear);
  if (!year) return std::nullopt;
  date.year = *year;
  // A month in the middle means day first, "24 Jan 2026"; failing that, a month in front means
  // month first. A month found with a bad day beside it ends the attempt.
  if (const int month = monthNamed(words[1]); month != 0) {
    const std::optional<int> day = dayNumber(words[0]);
    if (!day) return std::nullopt;
    date.order = WrittenDate::Order::DayFirst;
    date.month = month;
    date.day = *day;
    return date;
  }
  if (const int month = monthNamed(words[0]); month != 0) {
    const std::optional<int> day = dayNumber(words[1]);
    if (!day) return std::nullopt;
    date.order = WrittenDate::Order::MonthFirst;
    date.month = month;
    date.day = *day;
    return date;
  }
  return std::nullopt;
}

// Three groups of digits between one separator used twice: "2026-01-24",
// "24.01.2026", "24/01/2026".
std::optional<WrittenDate> numericDate(std::string_view text) {
  char separator = 0;
  for (const char c : {'-', '/', '.'}) {
    if (text.find(c) != std::string_view::npos) {
      // Two kinds of separator in one text, as in "24.01-2026", are no date.
      if (separator != 0) return std::nullopt;
      separator = c;
    }
  }
  if (separator == 0) return std::nullopt;
  const std::size_t one = text.find(separator);
  const std::size_t two = text.find(separator, one + 1);
  // The separator must occur exactly twice; "24/01" and "1-2-3-4" are both refused.
  if (two == std::string_view::npos || text.find(separator, two + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view a = text.substr(0, one);
  const std::string_view b = text.substr(one + 1, two - one - 1);
  const std::string_view c = text.substr(two + 1);
  // allDigits also refuses an empty group, as in "24//2026". The group lengths are limited before
  // the numbers are read.
  if (!allDigits(a) || !allDigits(b) || !allDigits(c) || b.size() > 2) return std::nullopt;
  WrittenDate date;
  // Four digits in front settle the order as year, month, day, whichever separator is used.
  if (a.size() == 4) {
    if (c.size() > 2) return std::nullopt;
    date.order = WrittenDate::Order::YearFirst;
    date.year = *wholeNumber(a);
    date.month = *wholeNumber(b);
    date.day = *wholeNumber(c);
    return date;
  }
  bool twoDigits = false;
  const std::optional<int> year = yearNumber(c, twoDigits);
  if (a.size() > 2 || !year) return std::nullopt;
  date.year = *year;
  date.twoDigitYear = twoDigits;
  // Dots and dashes are read day first, but after a slash either order is possible, so both
  // numbers are kept as they stand: "03/04/2026" gives beforeSlash 3 and afterSlash 4, with day
  // and month left unset.
  if (separator == '/') {
    date.order = WrittenDate::Order::Slash;
    date.beforeSlash = *wholeNumber(a);
    date.afterSlash = *wholeNumber(b);
  } else {
    date.order = WrittenDate::Order::DayFirst;
    date.day = *wholeNumber(a);
    date.month = *wholeNumber(b);
  }
  return date;
}

std::optional<sys_days> calendarDay(int year, int month, int day) {
  // Comes before the casts to unsigned, so no negative or zero value reaches them; ok() then
  // refuses days that the month lacks, such as 30 February.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{year},
                                        std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  if (!ymd.ok()) return std::nullopt;
  return sys_days(ymd);
}

int weekdayOf(sys_days day) {
  return static_cast<int>(std::chrono::weekday(day).c_encoding());
}

std::string isoDay(sys_days day) {
  const std::chrono::year_month_day ymd{day};
  // Room for a four-digit year, ten characters and the closing zero, with some to spare.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

}  // namespace

std::optional<WrittenDate> writtenDate(std::string_view field) {
  std::string_view text = trimmedField(field);
  // A weekday in front, ended by a blank or a comma.
  int weekday = -1;
  std::size_t letters = 0;
  while (letters < text.size() && isLetter(text[letters])) ++letters;
  if (letters > 0 && letters < text.size() && (text[letters] == ' ' || text[letters] == ',')) {
    // A leading word that is no weekday stays in the text: "Jan 24, 2026" gives -1 here and is
    // read whole below, while "Sat, 24 Jan 2026" goes on as "24 Jan 2026".
    weekday = weekdayNamed(text.substr(0, letters));
    if (weekday >= 0) text = trimmedField(text.substr(letters + 1));
  }
  bool hasLetter = false;
  for (const char c : text) hasLetter = hasLetter || isLetter(c);
  std::optional<WrittenDate> date = hasLetter ? namedMonthDate(text) : numericDate(text);
  // The weekday is only noted here; whether it is true can be checked once the day is known, in
  // dayOfWrittenDate.
  if (date) date->weekday = weekday;
  return date;
}

// 24/01 can only be day first and 01/24 only month first, while 03/04 could be either. 05/05 is
// the same day both ways and 24/25 is a day in neither, so both say None.
SlashEvidence slashEvidence(const WrittenDate& date) {
  if (date.order != WrittenDate::Order::Slash) return SlashEvidence::None;
  const int a = date.beforeSlash;
  const int b = date.afterSlash;
  if (a > 12 && a <= 31 && b >= 1 && b <= 12) return SlashEvidence::DayFirst;
  if (b > 12 && b <= 31 && a >= 1 && a <= 12) return SlashEvidence::MonthFirst;
  if (a >= 1 && a <= 12 && b >= 1 && b <= 12 && a != b) return SlashEvidence::Either;
  return SlashEvidence::None;
}

Result<sys_days> dayOfWrittenDate(const WrittenDate& date, SlashOrder order,
                                  std::string_view field) {
  const std::string shown = shownField(trimmedField(field));
  // Refused before the calendar check, which would take 26 as the year 26 and could let it pass.
  if (date.twoDigitYear) {
    return Error("the date " + shown + " has a two-digit year; write the year with four digits");
  }
  int month = date.month;
  int day = date.day;
  // `order` matters to slash dates alone; other forms settled their day and month when they were
  // read.
  if (date.order == WrittenDate::Order::Slash) {
    const bool dayFirst = order == SlashOrder::DayFirst;
    day = dayFirst ? date.beforeSlash : date.afterSlash;
    month = dayFirst ? date.afterSlash : date.beforeSlash;
  }
  const std::optional<sys_days> valid = calendarDay(date.year, month, day);
  if (!valid) {
    std::string problem = "the date " + shown + " is not a day of the calendar";
    if (date.order == WrittenDate::Order::Slash) {
      problem += order == SlashOrder::DayFirst ? " (read day first, as DD/MM/YYYY)"
                                               : " (read month first, as MM/DD/YYYY)";
    }
    return Error(problem);
  }
  // A weekday written in the field must agree with the day, which catches slips in either: "Sun 24
  // Jan 2026" has 0, the day is a Saturday, 6, and the date is refused. A weekday of -1 means none
  // was written.
  if (date.weekday >= 0 && date.weekday != weekdayOf(*valid)) {
    return Error("the date " + shown + " says " + std::string(weekdayName(date.weekday + 1)) +
                 ", but " + isoDay(*valid) + " is a " +
                 std::string(weekdayName(weekdayOf(*valid) + 1)));
  }
  return *valid;
}

std::string weekdayAndIsoDay(sys_days day) {
  return std::string(weekdayName(weekdayOf(day) + 1)) + " " + isoDay(day);
}

}  // namespace mirrabel
