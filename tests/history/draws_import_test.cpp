#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "history/DrawsCsv.h"
#include "history/DrawsImport.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

const std::string kHeader = "draw,weekday,date,n1,n2,n3,n4,n5,n6";

// The '\n' is dropped from each line, which lets textOf join the same lines again with another
// line end.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The line end follows the last line too, as the export has it; a test that wants none there cuts
// it off.
std::string textOf(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// The shipped draws as --export-csv writes them, one string a line; line k
// of the file (the header is line 1) at index k - 1.
const std::vector<std::string>& shippedLines() {
  // Exported once, at the first call, and then shared by all tests, which is why it is handed out
  // as const.
  static const std::vector<std::string> lines = linesOf(drawsCsv(shippedDrawHistory()));
  return lines;
}

// Takes the line number that a refusal message will show, counted from 1 with the header: 11
// replaces index 10, which is draw 10. The change is made in a copy.
std::vector<std::string> shippedLinesWith(int lineNumber, const std::string& line) {
  std::vector<std::string> lines = shippedLines();
  lines[static_cast<std::size_t>(lineNumber - 1)] = line;
  return lines;
}

// The shipped draws and then draws 1015..`last` of their own.
DrawHistory shippedExtendedTo(DrawIndex last) {
  // The loop starts at 1015 because the shipped history ends at draw 1014. The shipped kept bytes
  // are passed on so that an append to the shipped history can be compared with this one byte for
  // byte.
  std::vector<Draw> archive = shippedDrawHistory().archive;
  for (DrawIndex n = 1015; n <= last; ++n) archive.push_back(fixtures::varyingDraw(n));
  return historyOfArchive(std::move(archive), shippedDrawHistory().keptBytes);
}

// `line` with its six numbers replaced by `numbers`.
std::string withNumbers(const std::string& line, const std::string& numbers) {
  // After three rounds `comma` is the index just past the third comma, where n1 starts. For
  // "10,Saturday,1986-12-20,1,2,3,4,5,6" it goes 3, 12, 23, so the draw number, weekday and date
  // are kept.
  std::size_t comma = 0;
  for (int field = 0; field < 3; ++field) comma = line.find(',', comma) + 1;
  return line.substr(0, comma) + numbers;
}

// Used with "," to write CSV fields and with " " to write numbers as the refusal messages do.
std::string numbersText(const Draw& draw, const char* between) {
  std::string text;
  // The separator goes before each number but the first, so none is left at the end.
  for (Number n : draw) text += (text.empty() ? "" : between) + std::to_string(n);
  return text;
}

// Gives the refusals in the "LINE: problem" form of the expected texts. Refusals past the
// reporting limit are only counted, in moreRefused, so tests check that number separately.
std::vector<std::string> problemsOf(const DrawsImport& imported) {
  std::vector<std::string> problems;
  for (const RefusedLine& refused : imported.refused) {
    problems.push_back(std::to_string(refused.line) + ": " + refused.problem);
  }
  return problems;
}

TEST(DrawsImport, AnExportReadsBackToTheSameBlockByteForByte) {
  const DrawHistory shipped = shippedDrawHistory();
  // The second argument is the history in use. Its 300 draws must leave no trace in Replace mode;
  // only its kept bytes are carried over, as a CSV has no column for them.
  const DrawsImport imported =
      importDrawsCsv(drawsCsv(shipped), fixtures::historyOfCount(300), ImportMode::Replace);
  ASSERT_TRUE(imported.accepted()) << problemsOf(imported)[0];
  // The history in use had other kept bytes; the file's draws bring none.
  EXPECT_EQ(imported.history.keptBytes, fixtures::kKeptBytes);
  EXPECT_EQ(serializeDrawHistory(imported.history), serializeDrawHistory(shipped));
  // When the whole history is replaced, all draws count as new, from draw 1 on.
  EXPECT_EQ(imported.firstNew, 1);

  // A long history, its ring wrapped many times, its kept bytes its own.
  DrawHistory large = fixtures::historyOfCount(30'001);
  // Values unlike kKeptBytes, so that an import which filled in a constant instead of carrying the
  // bytes over would fail.
  large.keptBytes = {1, 2, 3, 4};
  const DrawsImport back = importDrawsCsv(drawsCsv(large), large, ImportMode::Replace);
  ASSERT_TRUE(back.accepted()) << problemsOf(back)[0];
  EXPECT_EQ(serializeDrawHistory(back.history), serializeDrawHistory(large));
}

TEST(DrawsImport, TheRingFollowsTheCountAtEveryWrap) {
  // Counts on both sides of a wrap. With 208 draws the head is slot 208 and laps 0; with 209 the
  // head is back at slot 1 and laps is 1. 416 and 417 do the same one lap later, and kMostDraws,
  // 53248, fills the last slot of lap 255.
  for (int count : {208, 209, 416, 417, kMostDraws}) {
    SCOPED_TRACE(count);
    const DrawHistory history = fixtures::historyOfCount(count);
    // The fixture works out head, laps and slots by its own formula, so equal blocks mean that two
    // separate calculations agree.
    const DrawHistory built = historyOfArchive(history.archive, fixtures::kKeptBytes);
    EXPECT_TRUE(checkInvariants(built));
    EXPECT_EQ(serializeDrawHistory(built), serializeDrawHistory(history));
  }
}

TEST(DrawsImport, WhatASpreadsheetWritesReadsAsTheExportDoes) {
  const DrawHistory shipped = shippedDrawHistory();
  // A copy, as the newest draw is rewritten below with its numbers descending and 11 written as
  // "011".
  std::vector<std::string> lines = shippedLines();
  // Numbers in any order; a leading zero as a spreadsheet may keep it.
  lines[1014] = "1014,Saturday,1996-12-21,47,29,28,15,14,011";
  // Three forms of the same lines: a byte-order mark with CRLF line ends, CRLF with two blank
  // lines at the end, and LF with the last line left open.
  const std::vector<std::string> texts = {
      "\xEF\xBB\xBF" + textOf(lines, "\r\n"), textOf(lines, "\r\n") + "\r\n\r\n",
      textOf(lines).substr(0, textOf(lines).size() - 1),  // no line end after the last line
  };
  for (const std::string& text : texts) {
    const DrawsImport imported = importDrawsCsv(text, shipped, ImportMode::Replace);
    ASSERT_TRUE(imported.accepted()) << problemsOf(imported)[0];
    EXPECT_EQ(imported.history.draw(1014), (Draw{11, 14, 15, 28, 29, 47}));
    // Equal blocks show that the numbers were put back in ascending order before they were stored.
    EXPECT_EQ(serializeDrawHistory(imported.history), serializeDrawHistory(shipped));
  }
}

TEST(DrawsImport, RefusedFilesNameTheLineAndWhatIsWrong) {
  struct Case {
    const char* name;
    std::string text;
    std::string problem;  // "LINE: problem"; line 0 is the file as a whole
  };
  std::vector<std::string> gap = shippedLines();
  gap.erase(gap.begin() + 500);  // draw 500
  std::vector<std::string> repeat = shippedLines();
  repeat.insert(repeat.begin() + 500, repeat[500]);
  // The header and 207 draws, one fewer than the 208 a whole history needs.
  const std::vector<std::string> shortFile(shippedLines().begin(), shippedLines().begin() + 208);
  std::vector<std::string> late = shippedLines();
  late.erase(late.begin() + 1);

  // Each file has one fault and must give exactly one problem. For the gap, the repeat and the
  // late start this also means that the lines after the fault are not refused in turn for being
  // one draw off.
  const Case cases[] = {
      {"a gap", textOf(gap),
       "501: draw 501 where draw 500 should follow draw 499: draw 500, Saturday 1992-01-18, is "
       "missing"},
      {"a repeat", textOf(repeat),
       "502: draw 500 where draw 501 should follow draw 500: a draw repeated or out of order"},
      {"a late start", textOf(late), "2: the file starts at draw 2; it must start at draw 1"},
      {"a wrong date", textOf(shippedLinesWith(11, "10,Saturday,1986-12-27,1,2,3,4,5,6")),
       "11: the date 1986-12-27 is not the date of draw 10, 1986-12-20"},
      {"a date not ISO", textOf(shippedLinesWith(11, "10,Saturday,20/12/1986,1,2,3,4,5,6")),
       "11: the date '20/12/1986' is not written YYYY-MM-DD"},
      {"a wrong weekday", textOf(shippedLinesWith(52, "51,Saturday,1987-09-30,1,2,3,4,5,6")),
       "52: the weekday 'Saturday' is not the weekday of draw 51, Wednesday"},
      {"a number twice", textOf(shippedLinesWith(11, "10,Saturday,1986-12-20,9,1,2,9,5,6")),
       "11: the number 9 comes twice"},
      {"a zero", textOf(shippedLinesWith(11, "10,Saturday,1986-12-20,0,1,2,3,4,5")),
       "11: n1 is 0, but the draws up to draw 337 (Wednesday 1990-06-27) were drawn from 1..49"},
      {"54 in the era of 53",
       textOf(shippedLinesWith(401, withNumbers(shippedLines()[400], "1,2,3,4,5,54"))),
       "401: n6 is 54, but draws 338..484 (Saturday 1990-06-30 to Saturday 1991-11-23) were "
       "drawn from 1..53"},
      {"not a number", textOf(shippedLinesWith(11, "10,Saturday,1986-12-20,1,2,x,4,5,6")),
       "11: n3 'x' is not a whole number"},
      {"a negative draw", textOf(shippedLinesWith(11, "-10,Saturday,1986-12-20,1,2,3,4,5,6")),
       "11: the draw number '-10' is not a whole number from 1"},
      {"a missing column", textOf(shippedLinesWith(11, "10,Saturday,1986-12-20,1,2,3,4,5")),
       "11: 8 fields where draw,weekday,date,n1..n6 are 9"},
      {"an extra column", textOf(shippedLinesWith(11, "10,Saturday,1986-12-20,1,2,3,4,5,6,7")),
       "11: more than 9 fields where draw,weekday,date,n1..n6 are 9"},
      {"a quoted field", textOf(shippedLinesWith(11, "10,\"Saturday\",1986-12-20,1,2,3,4,5,6")),
       "11: quoted fields are not read; save the file without quotes"},
      {"no header", textOf(shippedLinesWith(1, "Draw,Weekday,Date,N1,N2,N3,N4,N5,N6")),
       "1: the first line is 'Draw,Weekday,Date,N1,N2,...', not the header " + kHeader},
      {"control bytes shown safely",
       textOf(shippedLinesWith(11, "10,Sat\x1b[2J,1986-12-20,1,2,3,4,5,6")),
       "11: the weekday 'Sat?[2J' is not the weekday of draw 10, Saturday"},
      {"an empty file", "", "0: the file is empty"},
      {"a byte-order mark alone", "\xEF\xBB\xBF", "0: the file is empty"},
      {"the header alone", kHeader + "\r\n", "0: the file holds no draws"},
      {"too few draws", textOf(shortFile),
       "0: the file holds 207 draws; a whole history needs at least 208, two years of draws"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DrawsImport imported = importDrawsCsv(c.text, shippedDrawHistory(), ImportMode::Replace);
    EXPECT_FALSE(imported.accepted());
    // Comparing the whole list, not just its first entry, also fails when a fault causes further
    // refusals.
    EXPECT_EQ(problemsOf(imported), std::vector<std::string>{c.problem});
    EXPECT_EQ(imported.moreRefused, 0);
  }
}

TEST(DrawsImport, EveryRefusedLineIsReportedUpToTheLimit) {
  std::vector<std::string> lines = shippedLines();
  lines[10] = "10,Saturday,1986-12-20,1,1,2,3,4,5";
  // One line gives one problem. This one has only 6 fields, and its date is wrong as well:
  // 1992-02-05 is less than three weeks after draw 500 on 1992-01-18. Only the field count is
  // reported.
  lines[600] = "600,Wednesday,1992-02-05,1,2,3";
  lines[700] = "700,Saturday,1993-12-19,1,2,3,4,5,6";
  const DrawsImport some = importDrawsCsv(textOf(lines), shippedDrawHistory(), ImportMode::Replace);
  EXPECT_EQ(problemsOf(some),
            (std::vector<std::string>{
                "11: the number 1 comes twice",
                "601: 6 fields where draw,weekday,date,n1..n6 are 9",
                "701: the date 1993-12-19 is not the date of draw 700, 1993-12-18",
            }));
  EXPECT_EQ(some.moreRefused, 0);

  for (std::size_t i = 100; i < 200; ++i) lines[i] += ",7";
  const DrawsImport many = importDrawsCsv(textOf(lines), shippedDrawHistory(), ImportMode::Replace);
  ASSERT_EQ(many.refused.size(), static_cast<std::size_t>(kMostRefusedLines));
  EXPECT_EQ(many.refused.front().line, 11);
  EXPECT_EQ(many.refused.back().line, 119);
  // Every line is checked: the 80 extra columns after line 119, and lines 601 and 701.
  EXPECT_EQ(many.moreRefused, 83);
}

TEST(DrawsImport, NumbersAreCheckedAgainstTheRangeOfTheirDraw) {
  // 1..49 up to draw 337, 1..53 in draws 338..484, 1..51 from draw 485 on.
  std::vector<std::string> lines = shippedLines();
  // Each pair tries a draw at or near the edge of an era. Draws 338 and 484 may hold 53 and so are
  // missing from the expected problems. In draw 1014 the 51 is allowed and only the 53 is refused.
  for (const auto& [n, numbers] :
       std::vector<std::pair<int, std::string>>{{300, "1,2,3,4,5,50"},
                                                {337, "1,2,3,4,49,51"},
                                                {338, "1,2,3,4,52,53"},
                                                {484, "1,2,3,4,5,53"},
                                                {485, "1,2,3,4,5,52"},
                                                {1014, "1,2,3,4,51,53"}}) {
    lines[static_cast<std::size_t>(n)] = withNumbers(lines[static_cast<std::size_t>(n)], numbers);
  }
  EXPECT_EQ(problemsOf(importDrawsCsv(textOf(lines), shippedDrawHistory(), ImportMode::Replace)),
            (std::vector<std::string>{
                "301: n6 is 50, but the draws up to draw 337 (Wednesday 1990-06-27) were drawn "
                "from 1..49",
                "338: n6 is 51, but the draws up to draw 337 (Wednesday 1990-06-27) were drawn "
                "from 1..49",
                "486: n6 is 52, but the draws from draw 485 (Wednesday 1991-11-27) on are drawn "
                "from 1..51",
                "1015: n6 is 53, but the draws from draw 485 (Wednesday 1991-11-27) on are drawn "
                "from 1..51",
            }));

  // A history file may hold such numbers and still loads; its export names
  // each line to correct before it goes in again.
  DrawHistory history = fixtures::historyOfCount(1014);
  // Draw 900 is among the newest 208 of 1014, so setDraw changes its ring slot as well and the
  // history stays consistent. Both 52 and 53 are out of range for it, but only the first, n5, is
  // reported.
  fixtures::setDraw(history, 900, {7, 8, 9, 10, 52, 53});
  ASSERT_TRUE(parseDrawHistory(serializeDrawHistory(history)));
  EXPECT_EQ(
      problemsOf(importDrawsCsv(drawsCsv(history), shippedDrawHistory(), ImportMode::Replace)),
      std::vector<std::string>{"901: n5 is 52, but the draws from draw 485 (Wednesday "
                               "1991-11-27) on are drawn from 1..51"});
}

TEST(DrawsImport, AMillionLinesStopAtTheLargestHistory) {
  // Lines in order beyond what the block can count; reading stops at the
  // first draw too many, whatever follows.
  DrawHistory largest = fixtures::historyOfCount(kMostDraws);
  std::string text = drawsCsv(largest);
  text += std::to_string(kMostDraws + 1) + ",Wednesday,2496-10-23,1,2,3,4,5,6\n";
  // Draw 1 over and over. If reading went on past the draw too many, these lines would be refused
  // as repeats and show up in the counts below.
  const std::string junk = "1,Saturday,1986-10-18,4,9,33,36,39,47\n";
  // Room for the whole text at once, so that it is not copied again and again while it grows. A
  // million lines is a little more than the loop adds.
  text.reserve(text.size() + junk.size() * 1'000'000);
  for (int line = kMostDraws + 3; line <= 1'000'000; ++line) text += junk;
  const DrawsImport imported = importDrawsCsv(text, shippedDrawHistory(), ImportMode::Replace);
  EXPECT_EQ(
      problemsOf(imported),
      std::vector<std::string>{"53250: draw 53249 is beyond the 53248 draws the history can hold"});
  // One refused line, not the limit of refused lines.
  EXPECT_TRUE(imported.beyondCapacity);
  EXPECT_EQ(imported.moreRefused, 0);

  // One fewer is the largest history there is.
  const DrawsImport fits =
      importDrawsCsv(drawsCsv(largest), shippedDrawHistory(), ImportMode::Replace);
  ASSERT_TRUE(fits.accepted());
  // 53247 / 208 is 255 with 207 left over, so the newest draw is in slot 208 of lap 255. One more
  // draw would need lap 256, which does not fit in one byte.
  EXPECT_EQ(fits.history.ringLaps, 255);
  EXPECT_EQ(fits.history.ringHead, 208);
}

TEST(DrawsImport, AnAppendAddsOnlyTheDrawsAfterTheNewest) {
  const DrawHistory shipped = shippedDrawHistory();
  const DrawHistory extended = shippedExtendedTo(1020);
  const std::vector<std::string> lines = linesOf(drawsCsv(extended));
  std::vector<std::string> newOnly{kHeader};
  // Index 1015 is draw 1015, so this file holds the header and just the six new draws, 1015 to
  // 1020.
  newOnly.insert(newOnly.end(), lines.begin() + 1015, lines.end());
  std::vector<std::string> fromDraw1000{kHeader};
  // Draws 1000 to 1014 are also in the stored history and must be accepted as repeats of it,
  // without being added twice.
  fromDraw1000.insert(fromDraw1000.end(), lines.begin() + 1000, lines.end());

  // The whole history, the new draws alone and an overlapping part must all lead to the same
  // result. An append file, unlike a replacement, need not start at draw 1.
  for (const std::vector<std::string>& file : {lines, newOnly, fromDraw1000}) {
    // The first draw line tells the three files apart in a failure message.
    SCOPED_TRACE(file[1]);
    const DrawsImport imported = importDrawsCsv(textOf(file), shipped, ImportMode::Append);
    ASSERT_TRUE(imported.accepted()) << problemsOf(imported)[0];
    EXPECT_EQ(imported.firstNew, 1015);
    EXPECT_EQ(imported.history.lastDrawIndex(), 1020);
    EXPECT_EQ(serializeDrawHistory(imported.history), serializeDrawHistory(extended));
  }

  // The file brings nothing new: the history stays as it is.
  const DrawsImport same = importDrawsCsv(drawsCsv(shipped), shipped, ImportMode::Append);
  ASSERT_TRUE(same.accepted());
  // The new draws run from firstNew to the last draw, so a firstNew beyond the last one means
  // there are none.
  EXPECT_GT(same.firstNew, same.history.lastDrawIndex());
  EXPECT_EQ(serializeDrawHistory(same.history), serializeDrawHistory(shipped));
}

TEST(DrawsImport, AnAppendRefusesDisagreementsAndGaps) {
  const DrawHistory shipped = shippedDrawHistory();
  std::vector<std::string> lines = linesOf(drawsCsv(shippedExtendedTo(1020)));
  // Draw 1010 is already stored with other numbers; the append must refuse it rather than
  // overwrite it or pass over it.
  lines[1010] = withNumbers(lines[1010], "1,2,3,4,5,6");
  // The same numbers in another order agree.
  Draw reversed = shipped.draw(1012);
  std::reverse(reversed.begin(), reversed.end());
  lines[1012] = withNumbers(lines[1012], numbersText(reversed, ","));
  const DrawsImport disagrees = importDrawsCsv(textOf(lines), shipped, ImportMode::Append);
  EXPECT_EQ(
      problemsOf(disagrees),
      std::vector<std::string>{"1011: draw 1010 is 1 2 3 4 5 6 here but " +
                               numbersText(shipped.draw(1010), " ") + " in the stored history"});

  std::vector<std::string> gap{kHeader};
  gap.push_back(linesOf(drawsCsv(shippedExtendedTo(1020)))[1017]);
  EXPECT_EQ(problemsOf(importDrawsCsv(textOf(gap), shipped, ImportMode::Append)),
            std::vector<std::string>{
                "2: draw 1017 leaves a gap after the newest stored draw 1014, Saturday 1996-12-21: "
                "2 draws are missing, draw 1015, Wednesday 1996-12-25 to draw 1016, Saturday "
                "1996-12-28; the game's complete results file (one file of every draw, from the "
                "game's operator) fills it"});
}

}  // namespace
}  // namespace mirrabel
