/*
 * Converts between draw numbers, half weeks and dates, and lays out dates and month calendars as
 * padded text. Half weeks link the two sides: dateOfDraw goes from draw to half week to date, and
 * drawOnDate computes the half week of a date and turns it back into a draw. Both directions rest
 * on the same first draw day, weekly limit and offset of 48, so a change to one of them must be
 * made in both.
 */
#include "history/Calendar.h"

namespace mirrabel {

namespace {

// Element 0 is a filler, so that weekdays 1..7 index the table directly.
constexpr std::array<std::string_view, 8> kWeekdayNames{
    "", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

constexpr std::array<std::string_view, 13> kMonthNames{
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

constexpr int kWeeklyDraws = 50;

// Half week 0 lies one week after this Saturday.
constexpr std::chrono::sys_days kWeekBeforeFirstDraw{std::chrono::year{1986} /
                                                     std::chrono::October / 11};

constexpr std::chrono::sys_days kFirstDrawDay = kWeekBeforeFirstDraw + std::chrono::days{7};

// The longest date with a four-digit year, such as "Wednesday September 30, 1987", has 28
// characters, so the count labels line up.
constexpr std::size_t kLabelWidth = 29;
constexpr std::size_t kHeaderWidth = 30;

}  // namespace

HalfWeekNumber halfWeekNumber(DrawIndex n) {
  // Weekly draws take the even half weeks only: draw 50 is half week 98. Draw 51 follows at 99, a
  // Wednesday, which gives the offset of 48 below.
  if (n <= kWeeklyDraws) return 2 * (n - 1);
  return n + 48;
}

DrawDate dateOfHalfWeek(HalfWeekNumber halfWeek) {
  const bool wednesday = halfWeek % 2 == 1;
  // Half week 99 gives 7 * 50 + 4 = 354 days after October 11, 1986, which is Wednesday, September
  // 30, 1987.
  const int days = 7 * (halfWeek / 2 + 1) + (wednesday ? 4 : 0);
  const std::chrono::year_month_day ymd{kWeekBeforeFirstDraw + std::chrono::days{days}};
  DrawDate date;
  date.weekdayName = wednesday ? kWeekdayNames[4] : kWeekdayNames[7];
  date.year = static_cast<int>(ymd.year());
  date.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  date.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  date.ymd = ymd;
  return date;
}

DrawDate dateOfDraw(DrawIndex n) {
  return dateOfHalfWeek(halfWeekNumber(n));
}

std::optional<DrawIndex> drawOnDate(std::chrono::sys_days date) {
  const int days = static_cast<int>((date - kFirstDrawDay).count());
  // Without this, a Saturday before the first draw would pass the weekday test and come out as
  // draw 0 or less.
  if (days < 0) return std::nullopt;
  const int dayOfWeek = days % 7;
  if (dayOfWeek != 0 && dayOfWeek != 4) return std::nullopt;
  // Undoes dateOfHalfWeek: 347 days after the first draw is 49 weeks and 4 days, so half week 99
  // and draw 51.
  const HalfWeekNumber halfWeek = 2 * (days / 7) + (dayOfWeek == 4 ? 1 : 0);
  if (halfWeek <= halfWeekNumber(kWeeklyDraws)) {
    // The weekly years had no Wednesday draws.
    if (halfWeek % 2 == 1) return std::nullopt;
    return halfWeek / 2 + 1;
  }
  return halfWeek - 48;
}

DrawIndex firstDrawFrom(std::chrono::sys_days date) {
  // Spares the loop a day by day walk from an early date; from here on it looks at most 6 days
  // ahead.
  if (date < kFirstDrawDay) return 1;
  // A draw day comes at least once a week.
  for (int ahead = 0;; ++ahead) {
    if (const std::optional<DrawIndex> n = drawOnDate(date + std::chrono::days{ahead})) return *n;
  }
}

std::string_view weekdayName(int weekday) {
  if (weekday < 1 || weekday > 7) return {};
  return kWeekdayNames[static_cast<std::size_t>(weekday)];
}

std::string_view monthName(int month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[static_cast<std::size_t>(month)];
}

std::string day2(int day) {
  std::string text = std::to_string(day);
  if (text.size() < 2) text.insert(0, 1, ' ');
  return text;
}

std::string monthDayYearText(const DrawDate& date) {
  std::string text(monthName(date.month));
  text += ' ';
  text += day2(date.day);
  text += ", ";
  text += std::to_string(date.year);
  return text;
}

std::string dateText(const DrawDate& date) {
  return std::string(date.weekdayName) + ' ' + monthDayYearText(date);
}

std::string dateText(DrawIndex n) {
  return dateText(dateOfDraw(n));
}

std::string countLabel(DrawIndex drawCount) {
  return " (" + std::to_string(drawCount) + (drawCount == 1 ? " Draw)" : " Draws)");
}

std::string selectedDateLabel(std::string_view dateText, DrawIndex drawCount) {
  std::string label(dateText);
  // Only pads: a longer text is kept whole, since resize would otherwise cut it.
  if (label.size() < kLabelWidth) label.resize(kLabelWidth, ' ');
  return label + countLabel(drawCount);
}

std::string selectedDateLabel(DrawIndex n) {
  return selectedDateLabel(dateText(n), n);
}

std::string monthHeader(int year, int month) {
  std::string header(monthName(month));
  header += "  ";
  header += std::to_string(year);
  while (header.size() < kHeaderWidth) header = ' ' + header + ' ';
  // Both ends grow together, so a header of odd length ends at 31: "October  1986" goes from 13 to
  // 31 characters.
  return header;
}

int firstWeekdayOfMonth(int year, int month) {
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the formula's year.
  const bool early = month <= 2;
  const int m = early ? month + 12 : month;
  const int y = early ? year - 1 : year;
  const int c = y > 2000 ? 1 : 0;
  // The conversions truncate towards zero, which the formula relies on.
  const int v = static_cast<int>(1.25 * y) - c * static_cast<int>(0.01 * (y - 2000)) +
                static_cast<int>(2.59 * (m - 2));
  // October 1986 gives 2482 + 20 = 2502, remainder 3, so 4: the month starts on a Wednesday.
  return v % 7 + 1;
}

int monthLength(int year, int month) {
  const std::chrono::year_month_day_last last{std::chrono::year{year} /
                                              std::chrono::month{static_cast<unsigned>(month)} /
                                              std::chrono::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

MonthGrid monthGrid(int year, int month, int selectedDay) {
  MonthGrid grid;
  // The first weekday and the length must be set before the loop, because grid.day computes from
  // both. For October 1986 (first weekday 4), row 3, column 7 is 14 + 7 - 3 = 18.
  grid.firstWeekday = firstWeekdayOfMonth(year, month);
  grid.length = monthLength(year, month);
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      const int day = grid.day(row, column);
      std::string& text =
          grid.cells[static_cast<std::size_t>(kGridColumns * (row - 1) + column - 1)];
      if (day == 0) {
        text = "     ";
        continue;
      }
      text = ' ' + day2(day) + ' ';
      // A selectedDay outside the month matches no cell, which leaves the selected row and column
      // at 0.
      if (day == selectedDay) {
        grid.selectedRow = row;
        grid.selectedColumn = column;
      }
    }
  }
  return grid;
}

MonthGrid monthGrid(const DrawDate& date) {
  return monthGrid(date.year, date.month, date.day);
}

}  // namespace mirrabel
