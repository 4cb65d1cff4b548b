/*
 * Feeds small results files, written as string literals, to importDrawsFile and checks which draws
 * come out or which refusal texts do. Most tests go through appended(), which adds to the shipped
 * history, and through problemsOf(), which turns the refusals into strings that can be compared
 * whole. The tests move from accepted layouts to files refused as a whole, then to single wrong
 * lines, gaps and the cap on reported lines. The last test goes the other way: it writes a made-up
 * history in several styles with the line writers above it, imports each text in Replace mode and
 * compares the result with the history it started from.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "history/Calendar.h"
#include "history/DrawsCsv.h"
#include "history/DrawsImport.h"
#include "history/ResultsImport.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

// The calendar's dates around the newest shipped draw: draw 1014 on Saturday
// 1996-12-21 (11 14 15 28 29 47), 1015 on Wednesday 1996-12-25, 1016 on
// Saturday 1996-12-28, 1017 on Wednesday 1997-01-01, 1018 on Saturday
// 1997-01-04. Every file of the first table writes draw 1015 as
// 40 30 20 10 41 42 and draw 1016 as 6 5 4 3 2 1.
const Draw kDraw1015{10, 20, 30, 40, 41, 42};
// Both constants are in ascending order while the files list the numbers in another order, so a
// match also shows that the import sorts each draw.
const Draw kDraw1016{1, 2, 3, 4, 5, 6};

std::vector<std::string> problemsOf(const DrawsImport& imported) {
  std::vector<std::string> problems;
  for (const RefusedLine& refused : imported.refused) {
    problems.push_back(std::to_string(refused.line) + ": " + refused.problem);
  }
  return problems;
}

// With no `columns` the import has to work out the columns itself; a value is the text a user
// would give to --columns. The default `current` ends with draw 1014, so a file that adds draws
// has to go on with 1015.
DrawsImport appended(const std::string& text,
                     const std::optional<std::string>& columns = std::nullopt,
                     const DrawHistory& current = shippedDrawHistory()) {
  return importDrawsFile(text, current, ImportMode::Append, columns);
}

// The shipped draws and then draws 1015..`last` of their own.
DrawHistory shippedExtendedTo(DrawIndex last) {
  std::vector<Draw> archive = shippedDrawHistory().archive;
  // Draws go in by rising number, so each lands directly after the one before it. A `last` below
  // 1015 adds nothing and gives the shipped draws alone.
  for (DrawIndex n = 1015; n <= last; ++n) archive.push_back(fixtures::varyingDraw(n));
  return historyOfArchive(std::move(archive), shippedDrawHistory().keptBytes);
}

// One table of layouts, one expected result: whatever the separators, date style or column order,
// draws 1015 and 1016 must come out the same. A new layout needs only a new row, as long as it
// holds these two draws.
TEST(ResultsImport, EveryCommonLayoutYieldsTheSameTwoDraws) {
  struct Style {
    const char* name;
    std::string text;
    std::optional<std::string> columns;
    // Columns the import passed over, as it names them: the header's text in quotes, or "column 8"
    // where the file has no header.
    std::vector<std::string> ignored;
    // What the import tells the user about a reading it chose or rows it skipped. Most layouts
    // expect none, so a needless note fails the test as well.
    std::vector<std::string> notes;
  };
  // The rows differ in what settles the reading. In 25/12/1996 the 25 can only be a day, and no
  // note is expected; 12/25/1996 forces month first, and that choice must be reported. A count
  // such as 5001 that disagrees with the dates gives way to them: 1996-12-25 stays draw 1015.
  const Style styles[] = {
      {"the program's own layout with every field quoted",
       "\"draw\",\"weekday\",\"date\",\"n1\",\"n2\",\"n3\",\"n4\",\"n5\",\"n6\"\n"
       "\"1015\",\"Wednesday\",\"1996-12-25\",\"40\",\"30\",\"20\",\"10\",\"41\",\"42\"\n"
       "\"1016\",\"Saturday\",\"1996-12-28\",\"6\",\"5\",\"4\",\"3\",\"2\",\"1\"\n",
       std::nullopt,
       {"'weekday'"},
       {}},
      {"semicolons, quotes, day.month.year and a German header",
       "Datum;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6\n"
       "\"25.12.1996\";\"40\";\"30\";\"20\";\"10\";\"41\";\"42\"\n"
       "\"28.12.1996\";\"6\";\"5\";\"4\";\"3\";\"2\";\"1\"\n",
       std::nullopt,
       {},
       {}},
      {"tabs, newest first, no header",
       "1996-12-28\t6\t5\t4\t3\t2\t1\n1996-12-25\t40\t30\t20\t10\t41\t42\n",
       std::nullopt,
       {},
       {}},
      {"a byte-order mark, CRLF and year/month/day",
       "\xEF\xBB\xBF"
       "Date,N1,N2,N3,N4,N5,N6\r\n1996/12/25,40,30,20,10,41,42\r\n1996/12/28,6,5,4,3,2,1\r\n",
       std::nullopt,
       {},
       {}},
      {"day-month name-year with dashes",
       "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n25-Dec-1996,40,30,20,10,41,42\n"
       "28-DEC-1996,6,5,4,3,2,1\n",
       std::nullopt,
       {},
       {}},
      {"a weekday before day and month name",
       "Date,B1,B2,B3,B4,B5,B6\nWed 25 Dec 1996,40,30,20,10,41,42\n"
       "\"Saturday, 28 December 1996\",6,5,4,3,2,1\n",
       std::nullopt,
       {},
       {}},
      {"month name first",
       "Date,B1,B2,B3,B4,B5,B6\n\"December 25, 1996\",40,30,20,10,41,42\n"
       "\"Sat, Dec 28, 1996\",6,5,4,3,2,1\n",
       std::nullopt,
       {},
       {}},
      {"day-month-year with dashes",
       "Date,B1,B2,B3,B4,B5,B6\n25-12-1996,40,30,20,10,41,42\n28-12-1996,6,5,4,3,2,1\n",
       std::nullopt,
       {},
       {}},
      {"slash dates that show the day first",
       "Date,B1,B2,B3,B4,B5,B6\n25/12/1996,40,30,20,10,41,42\n28/12/1996,6,5,4,3,2,1\n",
       std::nullopt,
       {},
       {}},
      {"slash dates that can only be month first",
       "Date,B1,B2,B3,B4,B5,B6\n12/25/1996,40,30,20,10,41,42\n12/28/1996,6,5,4,3,2,1\n",
       std::nullopt,
       {},
       {"the slash dates are read month first (MM/DD/YYYY), as '12/25/1996' on line 2 can be "
        "read no other way"}},
      {"the date after the numbers",
       "Gewinnzahl Nr 1;Gewinnzahl Nr 2;Gewinnzahl Nr 3;Gewinnzahl Nr 4;Gewinnzahl Nr 5;"
       "Gewinnzahl Nr 6;Ziehung\n40;30;20;10;41;42;25.12.1996\n6;5;4;3;2;1;28.12.1996\n",
       std::nullopt,
       {},
       {}},
      {"six numbers in one field between blanks",
       "Date,Winning Numbers\n1996-12-25,40 30 20 10 41 42\n1996-12-28,6  5 4 3 2 1\n",
       std::nullopt,
       {},
       {}},
      {"six numbers in one field between dashes",
       "Datum;Zahlen;Superzahl\n25.12.1996;40-30-20-10-41-42;7\n28.12.1996;6 - 5 - 4 - 3 - 2 - "
       "1;8\n",
       std::nullopt,
       {"'Superzahl'"},
       {}},
      {"a draw number, a bonus ball, a ball set and a jackpot",
       "Draw,Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Jackpot\n"
       "1015,25/12/1996,40,30,20,10,41,42,7,3,\"1,000,000\"\n"
       "1016,28/12/1996,6,5,4,3,2,1,9,4,\"2,000\"\n",
       std::nullopt,
       {"'Bonus Ball'", "'Ball Set'", "'Jackpot'"},
       {}},
      {"a draw count of the file's own",
       "Nr,Date,B1,B2,B3,B4,B5,B6\n5001,1996-12-25,40,30,20,10,41,42\n"
       "5002,1996-12-28,6,5,4,3,2,1\n",
       std::nullopt,
       {},
       {"column 1 'Nr' counts the draws its own way ('5001' on line 2, where the date is draw "
        "1015); each draw's number is taken from its date"}},
      {"blank rows and empty columns at the end",
       "Date,B1,B2,B3,B4,B5,B6,,,\n1996-12-25,40,30,20,10,41,42,,,\n,,,,,,,,,\n"
       "1996-12-28,6,5,4,3,2,1,,,\n,,,,,,,,,\n",
       std::nullopt,
       {},
       {"2 blank lines and 3 empty columns at the end of the lines were skipped"}},
      {"a seventh number left out by --columns",
       "1996-12-25,40,30,20,10,41,42,7\n1996-12-28,6,5,4,3,2,1,9\n",
       "date=1,numbers=2-7",
       {"column 8"},
       {}},
      {"number columns named by their numbers alone",
       "Datum;1;2;3;4;5;6;Zusatzzahl\n25.12.1996;40;30;20;10;41;42;7\n28.12.1996;6;5;4;3;2;1;9\n",
       std::nullopt,
       {"'Zusatzzahl'"},
       {}},
      {"columns named by their header",
       "Tag;A;B;C;D;E;F;G\n25.12.1996;40;30;20;10;41;42;7\n28.12.1996;6;5;4;3;2;1;9\n",
       "numbers=a-F",
       {"'G'"},
       {}},
  };
  for (const Style& style : styles) {
    SCOPED_TRACE(style.name);
    const DrawsImport imported = appended(style.text, style.columns);
    // Stops here on a refusal, because the checks below read draws that a refused file need not
    // have added.
    ASSERT_EQ(problemsOf(imported), std::vector<std::string>{});
    EXPECT_EQ(imported.ignoredColumns, style.ignored);
    EXPECT_EQ(imported.notes, style.notes);
    EXPECT_EQ(imported.firstNew, 1015);
    // Has to hold before draws 1015 and 1016 are asked for; a shorter history would not contain
    // them.
    ASSERT_EQ(imported.history.lastDrawIndex(), 1016);
    EXPECT_EQ(imported.history.draw(1015), kDraw1015);
    EXPECT_EQ(imported.history.draw(1016), kDraw1016);
    // Appending must leave the newest stored draw as it was.
    EXPECT_EQ(imported.history.draw(1014), shippedDrawHistory().draw(1014));
  }
}

// The wording of columnsUsed is compared in full, since it is how a user sees which columns were
// taken before anything is stored.
TEST(ResultsImport, WhatTheColumnsAreIsSaidForTheDryRun) {
  // Nine columns, the last a bonus number. The header settles that the six numbers are columns 3
  // to 8 and not 4 to 9.
  const DrawsImport imported = appended(
      "Draw,Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n"
      "1015,25/12/1996,40,30,20,10,41,42,7\n1016,28/12/1996,6,5,4,3,2,1,9\n");
  // Columns count from 1, and a run of them is given by its first and last name.
  EXPECT_EQ(imported.columnsUsed,
            "the date from column 2 'Date', the numbers from columns 3..8 'Ball 1'..'Ball 6', "
            "the draw numbers from column 1 'Draw'");
  // A draw count that agrees with the dates must agree on every line.
  EXPECT_EQ(problemsOf(appended("Draw,Date,B1,B2,B3,B4,B5,B6\n1015,1996-12-25,1,2,3,4,5,6\n"
                                "1016,1996-12-28,1,2,3,4,5,6\n1017,1997-01-04,1,2,3,4,5,6\n")),
            std::vector<std::string>{"4: the draw number '1017' is not that of the date: draw "
                                     "1018, Saturday 1997-01-04"});
  // Without a header there are no names to quote, so the columns appear by number alone. A single
  // field holding all six numbers is given as one column, not as a range.
  const DrawsImport oneField = appended("25.12.1996;40 30 20 10 41 42\n28.12.1996;1 2 3 4 5 6\n");
  EXPECT_EQ(oneField.columnsUsed, "the date from column 1, the numbers from column 2");
}

TEST(ResultsImport, AFileNoReadingOrSeveralFitIsRefusedWithHowToChoose) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> columns;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"a bonus number and no header to tell it",
       "1996-12-25,40,30,20,10,41,42,7\n1996-12-28,6,5,4,3,2,1,9\n",
       std::nullopt,
       {"0: the columns can be read 2 ways; none was taken. Choose one: --columns "
        "date=1,numbers=2-7 or --columns date=1,numbers=3-8"}},
      {"no dates",
       "Draw,Numbers\n1015,40 30 20 10 41 42\n1016,6 5 4 3 2 1\n",
       std::nullopt,
       {"0: no column holds dates; a draw's date is written like 2026-01-24, 24.01.2026, "
        "24/01/2026, 24 Jan 2026 or January 24, 2026; name the columns with --columns, as in "
        "--columns date=1,numbers=2-7"}},
      {"five numbers",
       "Date,B1,B2,B3,B4,B5\n1996-12-25,40,30,20,10,41\n1996-12-28,6,5,4,3,2\n",
       std::nullopt,
       {"0: no six columns side by side hold the game's numbers, and no column holds all six in "
        "one field, like 4 9 33 36 39 47 (the columns that hold such numbers: 2, 3, 4, 5, 6); "
        "name the columns with --columns, as in --columns date=1,numbers=2-7"}},
      {"a column --columns cannot find",
       "Datum;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6\n25.12.1996;40;30;20;10;41;42\n",
       "numbers=Zahl 1-Zahl 7",
       {"0: --columns: no column 'Zahl 1-Zahl 7'; the file has 7 columns, named 'Datum', 'Zahl "
        "1', 'Zahl 2', 'Zahl 3', 'Zahl 4', 'Zahl 5', 'Zahl 6'"}},
      {"five columns for the numbers",
       "1996-12-25,40,30,20,10,41,42\n",
       "numbers=2-6",
       {"0: --columns: numbers=2-6 names 5 columns; name six side by side, or the one column "
        "that holds all six"}},
      {"one column named twice",
       "1996-12-25,40,30,20,10,41,42\n",
       "date=1,numbers=1-6",
       {"0: --columns names column 1 twice"}},
      {"a word --columns does not know",
       "1996-12-25,40,30,20,10,41,42\n",
       "datum=1",
       {"0: --columns: 'datum' is none of date, numbers, draw and order (as in "
        "date=1,numbers=3-8)"}},
  };
  // The whole list is compared, so a second, follow-on problem next to the expected one would fail
  // the case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(problemsOf(appended(c.text, c.columns)), c.problems);
  }
}

// The order of day and month is settled once from all slash dates together, never line by line;
// otherwise one file could mix two readings without a word.
TEST(ResultsImport, SlashDatesAreReadOneWayForTheWholeFile) {
  const std::string header = "Date,B1,B2,B3,B4,B5,B6\n";
  // After draw 1016 only dates in January 1997 follow, whose slash dates fit both orders.
  const DrawHistory to1016 = shippedExtendedTo(1016);
  const std::string both = header + "01/01/1997,1,2,3,4,5,6\n04/01/1997,7,8,9,10,11,12\n";
  EXPECT_EQ(problemsOf(appended(both, std::nullopt, to1016)),
            std::vector<std::string>{
                "0: the slash dates can be read day first or month first: '04/01/1997' on line 3 "
                "is Saturday 1997-01-04 day first or Tuesday 1997-04-01 month first; write them "
                "as YYYY-MM-DD, or add --columns order=day-first or order=month-first"});
  // The same text with the order given: the rows become draws 1017 and 1018, which follow directly
  // on 1016.
  const DrawsImport dayFirst = appended(both, "order=day-first", to1016);
  // The message is built only when the check fails, so front() is not reached after an accepted
  // import.
  ASSERT_TRUE(dayFirst.accepted()) << problemsOf(dayFirst).front();
  EXPECT_EQ(dayFirst.history.lastDrawIndex(), 1018);
  // The outer parentheses are needed: the preprocessor would otherwise split the macro's arguments
  // at the commas inside the braces.
  EXPECT_EQ(dayFirst.history.draw(1018), (Draw{7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(problemsOf(appended(both, "order=month-first", to1016)),
            std::vector<std::string>{"3: Tuesday 1997-04-01 is not a draw day; the nearest are "
                                     "draw 1042, Saturday 1997-03-29 and draw 1043, Wednesday "
                                     "1997-04-02"});

  EXPECT_EQ(problemsOf(appended(header + "25/12/1996,1,2,3,4,5,6\n12/28/1996,1,2,3,4,5,6\n")),
            std::vector<std::string>{
                "0: the slash dates are written both ways: '25/12/1996' on line 2 puts the day "
                "first, '12/28/1996' on line 3 the month; write them all one way, best as "
                "YYYY-MM-DD"});
  // Month first, then a date that is no day that way.
  EXPECT_EQ(problemsOf(appended(header + "12/25/1996,1,2,3,4,5,6\n12/32/1996,1,2,3,4,5,6\n")),
            std::vector<std::string>{"3: the date '12/32/1996' is not a day of the calendar "
                                     "(read month first, as MM/DD/YYYY)"});
}

TEST(ResultsImport, EachWrongLineIsRefusedWithWhatToChange) {
  const std::string header = "Date,B1,B2,B3,B4,B5,B6\n";
  struct Case {
    const char* body;
    std::vector<std::string> problems;
  };
  // Many cases pair the wrong line with a good one, which must not be refused along with it.
  // Repeating a stored draw is no fault in itself: the 1996-12-21 row is refused because it ends
  // in 46 where the history has 47. The range of numbers depends on the draw, so 52 is refused for
  // draw 1015 although earlier draws could hold it.
  const Case cases[] = {
      {"1996-12-25,1,2,3,4,5,6\n25/12/96,1,2,3,4,5,7\n",
       {"3: the date '25/12/96' has a two-digit year; write the year with four digits"}},
      {"1996-12-25,1,2,3,4,5,6\n31.11.1996,1,2,3,4,5,7\n",
       {"3: the date '31.11.1996' is not a day of the calendar"}},
      {"1996-12-25,1,2,3,4,5,6\nyesterday,1,2,3,4,5,7\n",
       {"3: the date 'yesterday' is not read as a date; write it like 2026-01-24, 24.01.2026, "
        "24/01/2026, 24 Jan 2026 or January 24, 2026"}},
      {"Sun 25 Dec 1996,1,2,3,4,5,6\n",
       {"2: the date 'Sun 25 Dec 1996' says Sunday, but 1996-12-25 is a Wednesday"}},
      {"1996-12-25,1,2,3,4,5,6\n1996-12-26,1,2,3,4,5,7\n",
       {"3: Thursday 1996-12-26 is not a draw day; the nearest are draw 1015, Wednesday "
        "1996-12-25 and draw 1016, Saturday 1996-12-28"}},
      {"1986-10-01,1,2,3,4,5,6\n",
       {"2: Wednesday 1986-10-01 lies before the first draw, draw 1, "
        "Saturday 1986-10-18"}},
      {"1996-12-25,1,2,3,4,5,6\n1996-12-25,1,2,3,4,5,7\n",
       {"3: the date of draw 1015, Wednesday 1996-12-25 is also on line 2"}},
      {"1996-12-21,11,14,15,28,29,46\n1996-12-25,1,2,3,4,5,6\n",
       {"2: draw 1014, Saturday 1996-12-21 is 11 14 15 28 29 46 here but 11 14 15 28 29 47 in "
        "the stored history"}},
      {"1996-12-25,1,2,3,4,5\n1996-12-28,1,2,3,4,5,6\n",
       {"2: the line has 6 fields where the date and the numbers need 7"}},
      {"1996-12-25,1,2,3,4,5,5\n", {"2: the number 5 comes twice"}},
      // 52 and 53 were drawn in draws 338..484 alone.
      {"1996-12-25,1,2,3,4,5,52\n",
       {"2: column 7 'B6' is 52, but the draws from draw 485 (Wednesday 1991-11-27) on are "
        "drawn from 1..51"}},
      {"1996-12-25,1,2,3,4,x,6\n1996-12-28,1,2,3,4,5,6\n",
       {"2: column 6 'B5' 'x' is not a whole number"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(problemsOf(appended(header + c.body)), c.problems) << c.body;
  }
  const DrawsImport oneField =
      appended("Date;Numbers\n1996-12-25;1 2 3 4 5\n1996-12-28;1 2 3 4 5 6\n");
  EXPECT_EQ(
      problemsOf(oneField),
      std::vector<std::string>{"2: column 2 'Numbers' holds 5 numbers ('1 2 3 4 5'), not six"});
}

// Draws must follow one another without a hole, both from the stored history to the file and
// within the file. The message names the missing draws, so the user knows what to look for.
TEST(ResultsImport, AGapNamesTheMissingDrawsAndWhatFillsThem) {
  const std::string header = "Date,B1,B2,B3,B4,B5,B6\n";
  EXPECT_EQ(problemsOf(appended(header + "1997-01-04,1,2,3,4,5,6\n1997-01-01,1,2,3,4,5,6\n")),
            std::vector<std::string>{
                "3: the file starts with draw 1017, Wednesday 1997-01-01, which leaves a gap after "
                "the newest stored draw 1014, Saturday 1996-12-21: 2 draws are missing, draw "
                "1015, Wednesday 1996-12-25 to draw 1016, Saturday 1996-12-28; the game's "
                "complete results file (one file of every draw, from the game's operator) fills "
                "it"});
  // Draw 1015 joins on to the history, but 1017 follows it; the hole is reported at the line after
  // it.
  EXPECT_EQ(problemsOf(appended(header + "1996-12-25,1,2,3,4,5,6\n1997-01-01,1,2,3,4,5,6\n")),
            std::vector<std::string>{
                "3: draw 1016, Saturday 1996-12-28, is missing before this line's draw 1017, "
                "Wednesday 1997-01-01; the game's complete results file (one file of every "
                "draw, from the game's operator) fills it"});
  // Replace builds a whole history from the file alone, so the same row that Append would take is
  // refused for not starting at draw 1.
  EXPECT_EQ(problemsOf(importDrawsFile(header + "1996-12-25,1,2,3,4,5,6\n", shippedDrawHistory(),
                                       ImportMode::Replace)),
            std::vector<std::string>{
                "2: the file starts with draw 1015, Wednesday 1996-12-25; a whole history starts "
                "with draw 1, Saturday 1986-10-18 (--append adds draws after the stored ones)"});
  // Draws the history already holds, agreeing: nothing new.
  const DrawsImport same = appended(header + "1996-12-21,47,29,28,15,14,11\n");
  // The six numbers are written highest first and still agree with the stored draw, since order
  // does not count.
  ASSERT_TRUE(same.accepted());
  // This is how an accepted file with nothing to add can be told: the first new draw lies past the
  // last one held.
  EXPECT_GT(same.firstNew, same.history.lastDrawIndex());
}

// A file that is wrong throughout must not flood the user: the first refusals are kept in full and
// the others only counted.
TEST(ResultsImport, ManyRefusedLinesNameTheFirstTwentyAndCountTheRest) {
  std::string text = "Date,B1,B2,B3,B4,B5,B6\n";
  for (int line = 2; line <= 101; ++line) text += "1996-12-26,1,2,3,4,5,6\n";
  const DrawsImport imported = appended(text);
  // Checked first, and fatally, because front() and back() below need a list that is not empty.
  // The cast avoids comparing a signed with an unsigned value.
  ASSERT_EQ(imported.refused.size(), static_cast<std::size_t>(kMostRefusedLines));
  EXPECT_EQ(imported.refused.front().line, 2);
  EXPECT_EQ(imported.refused.back().line, 21);
  // 100 refused rows less the 20 kept.
  EXPECT_EQ(imported.moreRefused, 80);
}

// Puts a zero before values below ten, so 5 becomes "05" and 12 stays "12". Meant for days and
// months, which are never negative.
std::string twoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// The numbers highest first, as a results page may list them.
std::string numbersDownFrom(const Draw& draw, const char* between) {
  std::string text;
  // The test compares j before lowering it, so the body sees 5 down to 0 and the unsigned index is
  // never used after it wraps. The separator is left out at j = 0: 1 2 3 4 5 6 with "," gives
  // "6,5,4,3,2,1".
  for (std::size_t j = draw.size(); j-- > 0;) text += std::to_string(draw[j]) + (j ? between : "");
  return text;
}

// The line writers share one signature so that the table of styles can point to them; those that
// write no draw number leave the last parameter unnamed. Draw 1015 would give
// 25.12.1996;42;41;40;30;20;10.
std::string dottedLine(const DrawDate& date, const Draw& draw, DrawIndex) {
  return twoDigits(date.day) + "." + twoDigits(date.month) + "." + std::to_string(date.year) + ";" +
         numbersDownFrom(draw, ";");
}

// Date and numbers are each one quoted field, as in "12/25/1996","42 41 40 30 20 10".
std::string monthFirstLine(const DrawDate& date, const Draw& draw, DrawIndex) {
  return "\"" + twoDigits(date.month) + "/" + twoDigits(date.day) + "/" +
         std::to_string(date.year) + "\",\"" + numbersDownFrom(draw, " ") + "\"";
}

// The only writer that puts the draw number first. Draw 1015 would start with 1015, a tab and Wed
// 25-Dec-1996. The two closing tabs make two empty columns.
std::string monthNameLine(const DrawDate& date, const Draw& draw, DrawIndex n) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Months count from 1 and the table from 0, hence the minus one: December, 12, is entry 11. The
  // day is written without a leading zero.
  return std::to_string(n) + "\t" + std::string(date.weekdayName.substr(0, 3)) + " " +
         std::to_string(date.day) + "-" + kMonths[date.month - 1] + "-" +
         std::to_string(date.year) + "\t" + numbersDownFrom(draw, "\t") + "\t\t";
}

// Uses the full month name and no comma, as in December 25 1996;42-41-40-30-20-10.
std::string monthNameFirstLine(const DrawDate& date, const Draw& draw, DrawIndex) {
  return std::string(monthName(date.month)) + " " + std::to_string(date.day) + " " +
         std::to_string(date.year) + ";" + numbersDownFrom(draw, "-");
}

std::string yearFirstLine(const DrawDate& date, const Draw& draw, DrawIndex) {
  // The closing commas leave the Bonus and Jackpot fields of this style's header empty: six
  // numbers, the date and these two make its nine columns.
  return numbersDownFrom(draw, ",") + "," + std::to_string(date.year) + "/" +
         twoDigits(date.month) + "/" + twoDigits(date.day) + ",,";
}

// A whole history written in each style, newest first, comes back as the
// same block, and so as the same export.
TEST(ResultsImport, AWholeHistoryInAnyStyleComesBackThroughTheExport) {
  // 700 draws run past draw 485, where the range of numbers changes to 1..51, so both sides of
  // that change are read back. It is also fewer than the shipped 1014 draws.
  const DrawHistory history = fixtures::historyOfCount(700);
  struct Style {
    const char* name;
    std::string header;
    // A plain function pointer is enough, as the writers keep no state.
    std::string (*line)(const DrawDate&, const Draw&, DrawIndex);
  };
  const Style styles[] = {
      {"day.month.year and semicolons", "Datum;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6",
       dottedLine},
      {"month-first slashes and one field of numbers, quoted", "\"Draw Date\",\"Winning Numbers\"",
       monthFirstLine},
      {"no header, a draw count, weekday and month names, empty columns at the end", "",
       monthNameLine},
      {"month name first and numbers between dashes", "Ziehung;Gewinnzahlen", monthNameFirstLine},
      {"the date after the numbers, year first", "N1,N2,N3,N4,N5,N6,Date,Bonus,Jackpot",
       yearFirstLine},
  };
  for (const Style& style : styles) {
    SCOPED_TRACE(style.name);
    // A style without a header must start straight with a draw; adding the line end anyway would
    // put a blank line first.
    std::string text = style.header.empty() ? "" : style.header + "\r\n";
    // Counts down to 1, the first draw's number, so the import has to turn the order round itself.
    for (DrawIndex n = history.lastDrawIndex(); n >= 1; --n) {
      text += style.line(dateOfDraw(n), history.draw(n), n) + "\r\n";
    }
    // The current history is longer than the file. Draws 701 to 1014 must not survive in the
    // result, which the comparisons below would show.
    const DrawsImport imported = importDrawsFile(text, shippedDrawHistory(), ImportMode::Replace);
    ASSERT_EQ(problemsOf(imported), std::vector<std::string>{});
    // Comparing the serialized bytes covers all that is stored, not just the draws one by one.
    EXPECT_EQ(serializeDrawHistory(imported.history), serializeDrawHistory(history));
    EXPECT_EQ(drawsCsv(imported.history), drawsCsv(history));
  }
}

}  // namespace
}  // namespace mirrabel
