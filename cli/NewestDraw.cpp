/*
 * Words the newest draw of a history as number, weekday and ISO date, working out the date from
 * the draw number alone.
 */
#include "cli/NewestDraw.h"

#include <cstdio>

#include "history/Calendar.h"

namespace mirrabel {

std::string newestDrawText(const DrawHistory& history) {
  const DrawIndex newest = history.lastDrawIndex();
  const DrawDate date = dateOfDraw(newest);
  char text[64];
  std::snprintf(text, sizeof text, "draw %d, %s %04d-%02d-%02d", newest,
                std::string(date.weekdayName).c_str(), date.year, date.month, date.day);
  return text;
}

}  // namespace mirrabel
