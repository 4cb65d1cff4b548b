#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "history/Draw.h"

namespace mirrabel {

// Half weeks since Saturday October 18, 1986 (0): even values are Saturdays,
// odd values the Wednesday of the following week.
using HalfWeekNumber = int;

// The first 50 draws were weekly on Saturdays; from draw 51 on every half
// week has a draw. `n` is 1 or more.
HalfWeekNumber halfWeekNumber(DrawIndex n);

struct DrawDate {
  std::string_view weekdayName;  // "Wednesday" or "Saturday"
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  std::chrono::year_month_day ymd;
};

// `halfWeek` is 0 or more.
DrawDate dateOfHalfWeek(HalfWeekNumber halfWeek);
DrawDate dateOfDraw(DrawIndex n);

// The draw the calendar holds on `date`, if that day is a draw day: a
// Saturday from October 18, 1986, and from draw 51 on also a Wednesday.
std::optional<DrawIndex> drawOnDate(std::chrono::sys_days date);
// The first draw on or after `date`: draw 1 for any day before it.
DrawIndex firstDrawFrom(std::chrono::sys_days date);

std::string_view weekdayName(int weekday);  // 1 = "Sunday" .. 7 = "Saturday"
std::string_view monthName(int month);      // 1 = "January" .. 12 = "December"

// Exactly two characters: " 1" .. "31".
std::string day2(int day);

// "December 21, 1996"; a one-digit day keeps the blank of day2.
std::string monthDayYearText(const DrawDate& date);

// "Saturday December 21, 1996".
std::string dateText(const DrawDate& date);
std::string dateText(DrawIndex n);

// " (1014 Draws)", and " (1 Draw)" for one draw.
std::string countLabel(DrawIndex drawCount);

// The date text padded with blanks to 29 characters, then the count label.
std::string selectedDateLabel(std::string_view dateText, DrawIndex drawCount);
std::string selectedDateLabel(DrawIndex n);

// "October  1986" with one blank added at each end until it has at least 30
// characters, so that it covers any longer header drawn before.
std::string monthHeader(int year, int month);

inline constexpr int kGridRows = 6;
inline constexpr int kGridColumns = 7;

// First weekday of the month, 1 = Sunday .. 7 = Saturday, by the closed
// formula the calendar screens have always used; it matches the Gregorian
// calendar for every month from 1986 to 2299.
int firstWeekdayOfMonth(int year, int month);

int monthLength(int year, int month);

// A month calendar of 6 rows and 7 columns, column 1 Sunday.
struct MonthGrid {
  int firstWeekday = 1;  // 1 = Sunday .. 7 = Saturday
  int length = 0;
  // The cell of the selected day; 0 when that day is not in the month.
  int selectedRow = 0;     // 1..6
  int selectedColumn = 0;  // 1..7
  // " 18 " for a day of the month, five blanks for a cell outside it.
  std::array<std::string, kGridRows * kGridColumns> cells;

  const std::string& cell(int row, int column) const {
    return cells[static_cast<std::size_t>(kGridColumns * (row - 1) + column - 1)];
  }
  bool isSelected(int row, int column) const {
    return row == selectedRow && column == selectedColumn;
  }
  // The day of the month in a cell, 0 for a cell outside the month.
  int day(int row, int column) const {
    const int day = kGridColumns * (row - 1) + column - (firstWeekday - 1);
    return day >= 1 && day <= length ? day : 0;
  }
};

MonthGrid monthGrid(int year, int month, int selectedDay);
MonthGrid monthGrid(const DrawDate& date);

}  // namespace mirrabel
