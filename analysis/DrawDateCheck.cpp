/*
 * Reads the local calendar date from the system clock, and separately compares a draw's date with
 * a day the caller passes in.
 */
#include "analysis/DrawDateCheck.h"

#include <ctime>

#include "history/Calendar.h"

namespace mirrabel {

std::chrono::sys_days localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return std::chrono::year{local.tm_year + 1900} /
         std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
         std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

bool isBeyondNextDraw(DrawIndex n, std::chrono::sys_days today) {
  const std::chrono::sys_days date{dateOfDraw(n).ymd};
  const std::chrono::sys_days previous{dateOfDraw(n - 1).ymd};
  // With draws 3 days apart, a date 3 days ahead is not beyond, but 4 days ahead is.
  return date - today > date - previous;
}

}  // namespace mirrabel
