#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace mirrabel {

// A date field as it is written, read before anything is checked against the
// calendar, so that a wrong day is refused with its line instead of hiding
// the column it stands in.
struct WrittenDate {
  enum class Order {
    YearFirst,   // 2026-01-24, 2026/01/24, 2026.01.24
    DayFirst,    // 24.01.2026, 24-01-2026, 24-Jan-2026, 24 January 2026
    MonthFirst,  // January 24, 2026
    Slash,       // 24/01/2026 or 01/24/2026: the file shows which
  };
  Order order = Order::YearFirst;
  int year = 0;
  // Every order but Slash.
  int month = 0;
  int day = 0;
  // Slash: the numbers before and after the first slash.
  int beforeSlash = 0;
  int afterSlash = 0;
  bool twoDigitYear = false;
  // 0 Sunday .. 6 Saturday when a weekday is written in front, else -1.
  int weekday = -1;
};

// The date a field writes, in any of the forms above, each with or without
// an English weekday in front ("Sat 24 Jan 2026", "Saturday, January 24,
// 2026"); month names in English, whole or in three letters. Blanks around
// the field do not count. Nothing when the field is not written as a date.
std::optional<WrittenDate> writtenDate(std::string_view field);

// Which way round the slash dates of a file go.
enum class SlashOrder { DayFirst, MonthFirst };

// What one slash date shows about the order: a number above 12 can only be
// the day; two numbers up to 12 that differ fit either order.
enum class SlashEvidence { None, DayFirst, MonthFirst, Either };
SlashEvidence slashEvidence(const WrittenDate& date);

// The day a written date names, its slash dates read in `order`; the error
// says what is wrong with `field` in the user's words.
Result<std::chrono::sys_days> dayOfWrittenDate(const WrittenDate& date, SlashOrder order,
                                               std::string_view field);

// "Saturday 2026-01-24".
std::string weekdayAndIsoDay(std::chrono::sys_days day);

}  // namespace mirrabel
