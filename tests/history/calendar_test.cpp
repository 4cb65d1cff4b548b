/*
 * Checks draw dates, their texts and the month grids against two independent sources: a
 * hand-written month walk and the calendar types of std::chrono. Draw numbers become half-week
 * numbers, which become dates, and labels and grids are built from those. Fixed examples cover the
 * points where the rules change, such as the move from one draw a week to two, leap Februaries and
 * months that need four or six rows.
 */
#include "history/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace mirrabel {
namespace {

using namespace std::chrono;

// Plain numbers, so the walk can hold a date that the real calendar lacks, such as February 29,
// 2100.
struct WalkedDate {
  int year;
  int month;
  int day;
};

// The draw calendar as the game has always counted it: days from September
// 30, 1986, eight- and four-year strides, then month by month with every
// fourth year a leap year. Kept independent of the library on purpose.
WalkedDate walkToDate(int halfWeek) {
  // Half-week 0 gives 7 + 11 = 18, which is October 18, 1986. Each pair of half-weeks adds 7 days,
  // and an odd one lies 4 days after its Saturday, on the Wednesday.
  int d = 7 * (halfWeek / 2 + 1) + 11 + (halfWeek % 2 == 1 ? 4 : 0);
  int year = 1986;
  int month = 10;
  // 2922 days are eight years with two leap days, and 1461 are four years with one. The comparison
  // is strict so that d never falls to 0, which would name no day.
  while (d > 2922) {
    d -= 2922;
    year += 8;
  }
  while (d > 1461) {
    d -= 1461;
    year += 4;
  }
  int lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (;;) {
    // Worked out again for each month because the year may have moved on. This rule also makes
    // 2100 a leap year, unlike the Gregorian calendar.
    lengths[2] = (year - 1984) % 4 == 0 ? 29 : 28;
    // A remainder equal to the month's length is its last day, so it must stop here and not carry
    // over.
    if (d <= lengths[month]) break;
    d -= lengths[month];
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return {year, month, d};
}

TEST(CalendarTest, EveryDrawDateBefore2100MatchesTheMonthWalk) {
  int checked = 0;
  // The loop has no bound of its own; the break on the walked date ends it.
  for (DrawIndex n = 1;; ++n) {
    const HalfWeekNumber h = halfWeekNumber(n);
    const WalkedDate walked = walkToDate(h);
    // The walk gives February 2100 a 29th day, so from March on it runs one day behind the real
    // calendar and can no longer serve as a reference.
    if (walked.year > 2100 || (walked.year == 2100 && walked.month >= 3)) break;
    const DrawDate date = dateOfDraw(n);
    ASSERT_EQ(date.year, walked.year) << "draw " << n;
    ASSERT_EQ(date.month, walked.month) << "draw " << n;
    ASSERT_EQ(date.day, walked.day) << "draw " << n;
    ASSERT_EQ(date.ymd, year{walked.year} / walked.month / walked.day) << "draw " << n;
    const weekday expected = h % 2 == 1 ? Wednesday : Saturday;
    ASSERT_EQ(weekday{sys_days{date.ymd}}, expected) << "draw " << n;
    ASSERT_EQ(date.weekdayName, h % 2 == 1 ? "Wednesday" : "Saturday") << "draw " << n;
    ++checked;
  }
  // Up to Saturday February 27, 2100.
  EXPECT_EQ(checked, 11782);
}

TEST(CalendarTest, FirstWeekdayFormulaAgreesWithTheGregorianCalendar) {
  for (int y = 1986; y <= 2299; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      // c_encoding() counts from Sunday as 0, while firstWeekdayOfMonth() counts from Sunday as 1,
      // hence the added 1. The years include 2000, which is a leap year, and 2100 and 2200, which
      // are not.
      const weekday first{sys_days{year{y} / month{m} / 1}};
      ASSERT_EQ(firstWeekdayOfMonth(y, static_cast<int>(m)),
                static_cast<int>(first.c_encoding()) + 1)
          << y << "-" << m;
    }
  }
}

TEST(CalendarTest, HalfWeeksAndDatesOfNamedDraws) {
  struct Case {
    DrawIndex n;
    HalfWeekNumber halfWeek;
    const char* text;
  };
  // Up to draw 50 each draw moves two half-weeks, so draw 50 is at 2 * 49 = 98. From draw 51 on
  // each moves one, which gives n + 48: 99 for draw 51 and 1062 for draw 1014.
  const Case cases[] = {
      {1, 0, "Saturday October 18, 1986"},         {3, 4, "Saturday November  1, 1986"},
      {11, 20, "Saturday December 27, 1986"},      {12, 22, "Saturday January  3, 1987"},
      {50, 98, "Saturday September 26, 1987"},     {51, 99, "Wednesday September 30, 1987"},
      {52, 100, "Saturday October  3, 1987"},      {337, 385, "Wednesday June 27, 1990"},
      {338, 386, "Saturday June 30, 1990"},        {485, 533, "Wednesday November 27, 1991"},
      {807, 855, "Wednesday December 28, 1994"},   {1014, 1062, "Saturday December 21, 1996"},
      {1015, 1063, "Wednesday December 25, 1996"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(halfWeekNumber(c.n), c.halfWeek) << "draw " << c.n;
    EXPECT_EQ(dateText(c.n), c.text) << "draw " << c.n;
  }
}

// The pairs straddle the end of February: four days after February 27, 1988 is March 2 only if
// that month has 29 days; with 28 it would be March 3.
TEST(CalendarTest, LeapFebruariesHave29Days) {
  const struct {
    DrawIndex n;
    const char* text;
  } cases[] = {
      {94, "Saturday February 27, 1988"},   {95, "Wednesday March  2, 1988"},
      {512, "Saturday February 29, 1992"},  {513, "Wednesday March  4, 1992"},
      {929, "Wednesday February 28, 1996"}, {930, "Saturday March  2, 1996"},
  };
  for (const auto& c : cases) EXPECT_EQ(dateText(c.n), c.text) << "draw " << c.n;
  EXPECT_EQ(monthGrid(dateOfDraw(94)).length, 29);
  EXPECT_EQ(monthGrid(dateOfDraw(512)).length, 29);
  EXPECT_EQ(monthGrid(dateOfDraw(929)).length, 29);
  EXPECT_EQ(monthLength(1989, 2), 28);
  // Century years follow the Gregorian rule: 2000 divides by 400 and is a leap year, 2100 does not
  // and is not.
  EXPECT_EQ(monthLength(2000, 2), 29);
  EXPECT_EQ(monthLength(2100, 2), 28);
  EXPECT_EQ(monthLength(1996, 11), 30);
  EXPECT_EQ(monthLength(1996, 12), 31);
}

TEST(CalendarTest, NamesAndDay2) {
  EXPECT_EQ(weekdayName(1), "Sunday");
  EXPECT_EQ(weekdayName(4), "Wednesday");
  EXPECT_EQ(weekdayName(7), "Saturday");
  EXPECT_EQ(monthName(1), "January");
  EXPECT_EQ(monthName(9), "September");
  EXPECT_EQ(monthName(12), "December");
  EXPECT_EQ(day2(1), " 1");
  EXPECT_EQ(day2(9), " 9");
  EXPECT_EQ(day2(10), "10");
  EXPECT_EQ(day2(31), "31");
}

TEST(CalendarTest, CountLabelsAndSelectedDateLabels) {
  EXPECT_EQ(countLabel(1), " (1 Draw)");
  EXPECT_EQ(countLabel(2), " (2 Draws)");
  EXPECT_EQ(countLabel(1014), " (1014 Draws)");
  // The date is padded to 29 characters and the count label brings its own leading blank. This
  // date has 26 characters, so four blanks come before the bracket.
  EXPECT_EQ(selectedDateLabel(1014), "Saturday December 21, 1996    (1014 Draws)");
  EXPECT_EQ(selectedDateLabel(1), "Saturday October 18, 1986     (1 Draw)");
  // The longest date text leaves one blank before the label.
  EXPECT_EQ(selectedDateLabel(51), "Wednesday September 30, 1987  (51 Draws)");
  // This overload takes the date text and the count separately, so they need not belong to the
  // same draw: December 25 is draw 1015, shown here with 1014.
  EXPECT_EQ(selectedDateLabel("Wednesday December 25, 1996", 1014),
            "Wednesday December 25, 1996   (1014 Draws)");
  for (DrawIndex n = 1; n <= 1100; ++n) {
    ASSERT_LE(dateText(n).size(), 28u) << "draw " << n;
    ASSERT_EQ(selectedDateLabel(n).find(" ("), 29u) << "draw " << n;
  }
}

TEST(CalendarTest, MonthHeadersAreCentredToAtLeast30Characters) {
  const std::string nine(9, ' ');
  const std::string eight(8, ' ');
  const std::string eleven(11, ' ');
  // The padding is half of what is missing to 30, rounded up, and the same on both sides. "October
  // 1986" has 13 characters, so 17 / 2 becomes 9 and the header is 31 long; "December  1996" has
  // 14 and comes to exactly 30.
  EXPECT_EQ(monthHeader(1986, 10), nine + "October  1986" + nine);
  EXPECT_EQ(monthHeader(1987, 5), eleven + "May  1987" + eleven);
  EXPECT_EQ(monthHeader(1987, 9), eight + "September  1987" + eight);
  EXPECT_EQ(monthHeader(1996, 12), eight + "December  1996" + eight);
  EXPECT_EQ(monthHeader(1986, 10).size(), 31u);
  EXPECT_EQ(monthHeader(1996, 12).size(), 30u);
}

TEST(CalendarTest, MonthGridOfTheFirstDraw) {
  const MonthGrid grid = monthGrid(dateOfDraw(1));
  // Rows and columns count from 1, with Sunday in column 1. October 1986 starts on a Wednesday,
  // column 4, so row 3, column 7 holds 2 * 7 + 7 - 3 = 18.
  EXPECT_EQ(grid.firstWeekday, 4);
  EXPECT_EQ(grid.length, 31);
  EXPECT_EQ(grid.selectedRow, 3);
  EXPECT_EQ(grid.selectedColumn, 7);
  EXPECT_EQ(grid.cell(1, 1), "     ");
  EXPECT_EQ(grid.cell(1, 3), "     ");
  EXPECT_EQ(grid.cell(1, 4), "  1 ");
  EXPECT_EQ(grid.cell(1, 7), "  4 ");
  EXPECT_EQ(grid.cell(2, 4), "  8 ");
  EXPECT_EQ(grid.cell(3, 7), " 18 ");
  EXPECT_EQ(grid.cell(5, 6), " 31 ");
  EXPECT_EQ(grid.cell(5, 7), "     ");
  EXPECT_EQ(grid.cell(6, 1), "     ");
  EXPECT_EQ(grid.cell(6, 7), "     ");
}

TEST(CalendarTest, MonthGridsMarkExactlyTheSelectedDay) {
  for (DrawIndex n = 1; n <= 1015; ++n) {
    const DrawDate date = dateOfDraw(n);
    const MonthGrid grid = monthGrid(date);
    int marked = 0;
    int days = 0;
    for (int r = 1; r <= kGridRows; ++r) {
      for (int c = 1; c <= kGridColumns; ++c) {
        const std::string& text = grid.cell(r, c);
        // A blank cell has five characters and a day cell four, so the two cannot be confused.
        if (text == "     ") continue;
        ASSERT_EQ(text.size(), 4u);
        ++days;
        if (grid.isSelected(r, c)) {
          ++marked;
          EXPECT_EQ(text, ' ' + day2(date.day) + ' ') << "draw " << n;
          // Saturdays in column 7, Wednesdays in column 4.
          EXPECT_EQ(c, date.weekdayName == "Saturday" ? 7 : 4) << "draw " << n;
        }
      }
    }
    ASSERT_EQ(marked, 1) << "draw " << n;
    // Counting the filled cells shows that no day of the month is dropped or added.
    ASSERT_EQ(days, grid.length) << "draw " << n;
  }
}

TEST(CalendarTest, MonthGridsOfLongAndShortMonths) {
  struct Case {
    int year;
    int month;
    int firstWeekday;
    int length;
    int lastRow;
    int lastColumn;
  };
  // February 1987 fills exactly four rows; August 1987 needs all six.
  const Case cases[] = {
      {1987, 2, 1, 28, 4, 7},
      {1987, 8, 7, 31, 6, 2},
      {1988, 2, 2, 29, 5, 2},
      {1996, 12, 1, 31, 5, 3},
  };
  for (const Case& c : cases) {
    const MonthGrid grid = monthGrid(c.year, c.month, 1);
    // The last day's place follows from the first weekday and the length. August 1987 starts in
    // column 7, so day 31 lies 6 + 30 = 36 cells after the first cell, which is row 6, column 2.
    EXPECT_EQ(grid.firstWeekday, c.firstWeekday) << c.year << "-" << c.month;
    EXPECT_EQ(grid.length, c.length) << c.year << "-" << c.month;
    EXPECT_EQ(grid.cell(c.lastRow, c.lastColumn), ' ' + day2(c.length) + ' ')
        << c.year << "-" << c.month;
    EXPECT_EQ(grid.selectedRow, 1) << c.year << "-" << c.month;
    EXPECT_EQ(grid.selectedColumn, c.firstWeekday) << c.year << "-" << c.month;
  }
  // February 1987 has no day 30, so nothing is selected; 0 marks this because real rows and
  // columns start at 1.
  const MonthGrid outside = monthGrid(1987, 2, 30);
  EXPECT_EQ(outside.selectedRow, 0);
  EXPECT_EQ(outside.selectedColumn, 0);
}

// Dates from the calendar's own fixed points: draw 1 on Saturday October 18,
// 1986; the weekly draws end with draw 50 on Saturday September 26, 1987, and
// draw 51 on Wednesday September 30 is the first half-week draw; draw 1014 on
// Saturday December 21, 1996 and 1015 on Wednesday December 25.
TEST(DrawCalendar, FindsTheDrawOfADateAndTheNextDrawDay) {
  // drawn is the draw held on exactly that date, if there was one; firstFrom is the first draw on
  // or after it. The two agree on a draw day.
  struct Case {
    year_month_day date;
    std::optional<DrawIndex> drawn;
    DrawIndex firstFrom;
  };
  const Case cases[] = {
      {1986y / October / 17, std::nullopt, 1},
      {1986y / October / 18, 1, 1},
      {1986y / October / 22, std::nullopt, 2},  // no Wednesday draws in the weekly year
      {1987y / September / 21, std::nullopt, 50},
      {1987y / September / 23, std::nullopt, 50},
      {1987y / September / 26, 50, 50},
      {1987y / September / 27, std::nullopt, 51},
      {1987y / September / 30, 51, 51},
      {1987y / October / 3, 52, 52},
      {1996y / December / 19, std::nullopt, 1014},
      {1996y / December / 21, 1014, 1014},
      {1996y / December / 25, 1015, 1015},
  };
  for (const Case& c : cases) {
    const std::string day = std::to_string(static_cast<int>(c.date.year())) + "-" +
                            std::to_string(static_cast<unsigned>(c.date.month())) + "-" +
                            std::to_string(static_cast<unsigned>(c.date.day()));
    EXPECT_EQ(drawOnDate(sys_days(c.date)), c.drawn) << day;
    EXPECT_EQ(firstDrawFrom(sys_days(c.date)), c.firstFrom) << day;
  }
  // Goes from draw to date and back on both sides of the change at draw 51, and far beyond the
  // newest draw used above.
  for (DrawIndex n : {1, 49, 50, 51, 52, 1014, 3000}) {
    EXPECT_EQ(drawOnDate(sys_days(dateOfDraw(n).ymd)), n);
  }
}

}  // namespace
}  // namespace mirrabel
