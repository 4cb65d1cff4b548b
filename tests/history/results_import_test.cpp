/*
 * Checks how draws are imported from the text of a results table. Each test builds a small table,
 * imports it on top of the shipped history and compares either the resulting draws or the list of
 * refused lines with their messages. The shipped history ends with draw 1014, so the tables use
 * dates just around it, and the weekday and date decide which draw a row is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/DrawsImport.h"
#include "history/ResultsImport.h"

namespace mirrabel {
namespace {

// The calendar's dates around the newest shipped draw: draw 1014 on Saturday
// 1996-12-21 (11 14 15 28 29 47), 1015 on Wednesday 1996-12-25, 1016 on
// Saturday 1996-12-28, 1017 on Wednesday 1997-01-01, 1018 on Saturday
// 1997-01-04. Half-week steps from draw 51 on: Wednesday and Saturday.

std::vector<std::string> problemsOf(const DrawsImport& imported) {
  // Puts the line number in front of each problem, so one comparison checks both the message and
  // the line it is reported for. Lines count from 1 with the header as the first.
  std::vector<std::string> problems;
  for (const RefusedLine& refused : imported.refused) {
    problems.push_back(std::to_string(refused.line) + ": " + refused.problem);
  }
  return problems;
}

// Imports in the mode that keeps the stored draws, so the first draw that can be new is 1015.
DrawsImport appended(const std::string& text) {
  return importDrawsFile(text, shippedDrawHistory(), ImportMode::Append);
}

// The columns are found by their header names, and columns that are not needed are reported as
// ignored instead of refused.
TEST(ResultsImport, HeadersNameTheDateAndTheSixNumbersWhateverElseTheyHold) {
  struct Case {
    std::string text;
    std::vector<std::string> ignored;
  };
  // The tables differ in separator (comma, semicolon, tab), date form, row order and quoting, yet
  // must give the same two draws. The quoted jackpot contains commas and has to stay one field, or
  // the row would have too many.
  const Case cases[] = {
      {"Draw,Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Jackpot\n"
       "1016,28/12/1996,1,2,3,4,5,6,7,\"1,000,000\"\n"
       "1015,25/12/1996,40,30,20,10,41,42,7,\"2,000\"\n",
       {"Draw", "Bonus Ball", "Jackpot"}},
      {"Draw Date;Number 1;Number 2;Number 3;Number 4;Number 5;Number 6;Extra Number 1\n"
       "25.12.1996;40;30;20;10;41;42;9\n"
       "28.12.1996;1;2;3;4;5;6;9\n",
       {"Extra Number 1"}},
      {"DATE\tN1\tN2\tN3\tN4\tN5\tN6\n"
       "1996-12-25\t40\t30\t20\t10\t41\t42\n"
       "1996-12-28\t6\t5\t4\t3\t2\t1\n",
       {}},
      // The program's own layout, saved by a spreadsheet with every field quoted.
      {"\"draw\",\"weekday\",\"date\",\"n1\",\"n2\",\"n3\",\"n4\",\"n5\",\"n6\"\n"
       "\"1015\",\"Wednesday\",\"1996-12-25\",\"40\",\"30\",\"20\",\"10\",\"41\",\"42\"\n"
       "\"1016\",\"Saturday\",\"1996-12-28\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\"\n",
       {"draw", "weekday"}},
  };
  for (const Case& c : cases) {
    const DrawsImport imported = appended(c.text);
    // The text after the check is evaluated only when it fails. That matters here, because an
    // accepted import has no refused line for front() to return.
    ASSERT_TRUE(imported.accepted()) << c.text << problemsOf(imported).front();
    EXPECT_EQ(imported.ignoredColumns, c.ignored) << c.text;
    EXPECT_EQ(imported.firstNew, 1015) << c.text;
    EXPECT_EQ(imported.history.lastDrawIndex(), 1016) << c.text;
    // The row lists 40 30 20 10 41 42, and the draw holds them in rising order.
    EXPECT_EQ(imported.history.draw(1015), (Draw{10, 20, 30, 40, 41, 42})) << c.text;
    EXPECT_EQ(imported.history.draw(1016), (Draw{1, 2, 3, 4, 5, 6})) << c.text;
    EXPECT_EQ(imported.history.draw(1014), shippedDrawHistory().draw(1014)) << c.text;
  }
}

// A slashed date such as 04/01/1997 has two readings, and the rest of the file decides whether it
// can be used. With no evidence for the order of day and month it is refused rather than guessed.
TEST(ResultsImport, DatesAreReadInThreeFormsAndAFormReadTwoWaysIsRefused) {
  const std::string header = "Date,B1,B2,B3,B4,B5,B6\n";
  const std::string numbers = ",1,2,3,4,5,6\n";
  struct Case {
    std::vector<std::string> dates;  // lines 2, 3, ...
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {{"1996-12-25", "28.12.1996", "1/1/1997"}, {}},  // day and month alike: one reading
      // A day above 12 shows that the file writes the day first.
      {{"25/12/1996", "28/12/1996", "01/01/1997", "04/01/1997"}, {}},
      {{"1996-12-25", "1996-12-28", "1997-01-01", "04/01/1997"},
       {"5: the date '04/01/1997' could be January 4 or April 1; write it YYYY-MM-DD"}},
      {{"25/12/96"}, {"2: the date '25/12/96' has a two-digit year; write it with four digits"}},
      {{"Dec 25 1996"},
       {"2: the date 'Dec 25 1996' is not written YYYY-MM-DD, DD/MM/YYYY or DD.MM.YYYY"}},
      {{"31.11.1996"}, {"2: the date '31.11.1996' is not a day of the calendar"}},
      {{"1996-12-26"},
       {"2: Thursday 1996-12-26 is not a draw day; the nearest are draw 1015, Wednesday "
        "1996-12-25 and draw 1016, Saturday 1996-12-28"}},
      {{"1986-10-01"},
       {"2: Wednesday 1986-10-01 lies before the first draw, draw 1, Saturday 1986-10-18"}},
  };
  for (const Case& c : cases) {
    std::string text = header;
    // Each row has the same valid numbers, so a problem can come only from its date.
    for (const std::string& date : c.dates) text += date + numbers;
    const DrawsImport imported = appended(text);
    EXPECT_EQ(problemsOf(imported), c.problems) << text;
  }
}

// Rows may come in any order, but sorted by draw they must continue the stored history without a
// hole. A row for a stored draw is accepted only when its numbers agree.
TEST(ResultsImport, TheDrawsMustFollowTheStoredOnesWithoutGapsOrRepeats) {
  struct Case {
    const char* body;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"1997-01-04,1,2,3,4,5,6\n1997-01-01,1,2,3,4,5,6\n",
       {"3: the file starts with draw 1017, Wednesday 1997-01-01, which leaves a gap after the "
        "newest stored draw 1014, Saturday 1996-12-21: 2 draws are missing, draw 1015, "
        "Wednesday 1996-12-25 to draw 1016, Saturday 1996-12-28"}},
      {"1996-12-25,1,2,3,4,5,6\n1997-01-01,1,2,3,4,5,6\n",
       {"3: draw 1016, Saturday 1996-12-28, is missing before this line's draw 1017, Wednesday "
        "1997-01-01"}},
      {"1996-12-25,1,2,3,4,5,6\n1996-12-25,1,2,3,4,5,7\n",
       {"3: the date of draw 1015, Wednesday 1996-12-25 is also on line 2"}},
      {"1996-12-21,11,14,15,28,29,46\n1996-12-25,1,2,3,4,5,6\n",
       {"2: draw 1014, Saturday 1996-12-21 is 11 14 15 28 29 46 here but 11 14 15 28 29 47 in "
        "the stored history"}},
      {"1996-12-25,1,2,3,4,5\n", {"2: 6 fields where the header's date and six numbers need 7"}},
      {"1996-12-25,1,2,3,4,5,5\n", {"2: the number 5 comes twice"}},
      {"1996-12-25,1,2,3,4,5,54\n", {"2: B6 is 54, outside 1..53"}},
  };
  for (const Case& c : cases) {
    const DrawsImport imported = appended(std::string("Date,B1,B2,B3,B4,B5,B6\n") + c.body);
    EXPECT_EQ(problemsOf(imported), c.problems) << c.body;
  }
  // Draws the history already holds, agreeing: nothing new.
  const DrawsImport same = appended("Date,B1,B2,B3,B4,B5,B6\n1996-12-21,47,29,28,15,14,11\n");
  ASSERT_TRUE(same.accepted());
  // A first new draw beyond the last one held means that the import adds nothing. The row gives
  // draw 1014 in falling order, so the comparison with the stored draw does not depend on order.
  EXPECT_GT(same.firstNew, same.history.lastDrawIndex());
}

// Replacing the history has no stored draws to continue from, so a file starting at draw 1015 is
// refused although the same row could be appended.
TEST(ResultsImport, AWholeHistoryMustStartWithTheFirstDrawAndSixNumbersMustBeNamed) {
  const DrawsImport recent = importDrawsFile("Date,B1,B2,B3,B4,B5,B6\n1996-12-25,1,2,3,4,5,6\n",
                                             shippedDrawHistory(), ImportMode::Replace);
  EXPECT_EQ(problemsOf(recent),
            (std::vector<std::string>{
                "2: the file starts with draw 1015, Wednesday 1996-12-25; a whole history starts "
                "with draw 1, Saturday 1986-10-18 (--append adds draws after the stored ones)"}));

  const DrawsImport five = appended("Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Bonus\n");
  EXPECT_EQ(problemsOf(five),
            (std::vector<std::string>{"1: the header names 5 number columns after the date "
                                      "column 'Date'; a draw needs six, named like Ball 1, "
                                      "Number 1 or N1"}));
}

}  // namespace
}  // namespace mirrabel
