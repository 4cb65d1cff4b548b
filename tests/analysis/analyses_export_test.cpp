/*
 * Checks the CSV export of the analyses against a small history whose results can be worked out by
 * hand. One test collects each file's pieces into a text, compares header and line count, and then
 * picks single rows by computing their index from the sort order. The other streams a large
 * history and checks the pieces themselves: their size, their last character and the total number
 * of lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/AnalysesExport.h"
#include "history/DrawStore.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

// The newline that ends the last row adds no empty line here, so the sizes are header plus rows.
std::vector<std::string> linesOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool startsWith(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

// The size check must come first: for a text shorter than the ending, the subtraction would wrap
// around.
bool endsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// 300 draws; the twelve newest hold 7 in the last two only, as in the
// regression example, and 1 is in every draw.
DrawStore exampleStore() {
  // Draws count from 1 and the vector from 0. Draws 1 to 288 stay 1 to 6, draws 289 to 298 hold 8
  // without 7, and draws 299 and 300 hold 7 without 8.
  std::vector<Draw> draws(300, Draw{1, 2, 3, 4, 5, 6});
  for (int d = 289; d <= 298; ++d) draws[static_cast<std::size_t>(d - 1)] = {1, 8, 20, 21, 22, 23};
  draws[298] = {1, 7, 20, 21, 22, 23};
  draws[299] = {1, 7, 20, 21, 22, 23};
  return DrawStore(fixtures::historyOf(draws));
}

// The whole text of the file called `name`, from its pieces.
std::string textOf(const DrawStore& store, std::string_view name) {
  // An unknown name leaves the text empty, which then fails the line count in the test.
  std::string text;
  for (const StoreCsv& file : analysesCsv()) {
    if (file.fileName == name)
      file.write(store.history(), [&](std::string_view piece) { text += piece; });
  }
  return text;
}

TEST(AnalysesExportTest, EveryFileHasItsHeaderAndRows) {
  const std::array<StoreCsv, 7>& csv = analysesCsv();
  const DrawStore store = exampleStore();
  auto textOf = [&](std::string_view name) { return mirrabel::textOf(store, name); };

  struct File {
    const char* name;
    std::size_t lines;
    const char* header;
  };
  // The counts include the header: 52 is 1 + 51 numbers, 256 is 1 + 5 periods x 51 numbers, 307 is
  // 1 + 51 numbers x 6 periods, and 301 is 1 + 300 draws.
  const File files[] = {
      {"frequency.csv", 52, "number,period1,period2,period3,period4,period5"},
      {"conjunction.csv", 256, "period,tested,drawn,with1,with2,"},
      {"overdue.csv", 52, "number,score,shiftedScore,height,rating"},
      {"regression.csv", 256,
       "number,period,frequency,slope,intercept,lineStart,lineEnd,r,correlationText,"
       "correlationPercentText,regressionFactorText,frequencyText"},
      {"skips.csv", 307, "number,period,skip0,skip1,"},
      {"cumulative.csv", 301, "draw,number1,number2,"},
      {"trend.csv", 1 + 300 * 51, "start,number,span,final"},
  };
  ASSERT_EQ(csv.size(), std::size(files));
  for (std::size_t i = 0; i < csv.size(); ++i) EXPECT_EQ(csv[i].fileName, files[i].name);
  for (const File& file : files) {
    const std::vector<std::string> lines = linesOf(textOf(file.name));
    // Fatal, because the header check and the row lookups below index into the lines.
    ASSERT_EQ(lines.size(), file.lines) << file.name;
    EXPECT_TRUE(startsWith(lines[0], file.header)) << file.name << ": " << lines[0];
  }

  const std::vector<std::string> frequency = linesOf(textOf("frequency.csv"));
  // Number 1 is in every draw, so its row shows the period lengths themselves: 208, 104, 52, 26
  // and 12 draws.
  EXPECT_EQ(frequency[1], "1,208,104,52,26,12");
  EXPECT_EQ(frequency[7], "7,2,2,2,2,2");
  EXPECT_EQ(frequency[51], "51,0,0,0,0,0");

  const std::vector<std::string> regression = linesOf(textOf("regression.csv"));
  // Rows run by number, then by period: after the header come five rows for each of the numbers 1
  // to 6, then the fifth row of 7. Its frequency is 2 of 12 draws, or 0.1667.
  const std::string& sevenOfSixWeeks = regression[1 + 5 * 6 + 4];
  EXPECT_TRUE(startsWith(sevenOfSixWeeks, "7,5,0.16666666666666666,")) << sevenOfSixWeeks;
  // The percentage in braces is the square of the correlation: 0.6478 x 0.6478 is about 0.4196.
  EXPECT_TRUE(endsWith(sevenOfSixWeeks, R"(,"  0.6478","{41.958%}","  69.93","16.67%")"))
      << sevenOfSixWeeks;
  const std::string& oneOfTwoYears = regression[1];
  // A number drawn every time has a flat line with slope 0, so there is no correlation: r stays
  // empty and its texts show dashes.
  EXPECT_EQ(oneOfTwoYears, R"(1,1,1,0,1,1,1,,"  --.---","{--.---%}","   0.00","100.00%")");

  const std::vector<std::string> conjunction = linesOf(textOf("conjunction.csv"));
  // Here the period comes first: four periods of 51 rows are passed, then the numbers 1 to 6. In
  // its two draws 7 met 1, 20, 21, 22 and 23 twice each, and its own column stays 0.
  const std::string& sevenInSixWeeks = conjunction[1 + 4 * 51 + 6];
  EXPECT_TRUE(startsWith(sevenInSixWeeks, "5,7,2,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2,2,2,2,0,"))
      << sevenInSixWeeks;

  const std::vector<std::string> skips = linesOf(textOf("skips.csv"));
  // 7 in draws 299 and 300 only: skip 298 counted in the last counter.
  EXPECT_TRUE(startsWith(skips[1 + 6 * 6 + 5], "7,6,1,0,0,")) << skips[1 + 6 * 6 + 5];
  EXPECT_TRUE(endsWith(skips[1 + 6 * 6 + 5], ",0,1")) << skips[1 + 6 * 6 + 5];

  const std::vector<std::string> cumulative = linesOf(textOf("cumulative.csv"));
  EXPECT_TRUE(startsWith(cumulative[1], "1,1,1,1,1,1,1,0,")) << cumulative[1];
  // Number 1 is in all 300 draws, 2 to 6 in the first 288, 7 in two and 8 in ten.
  EXPECT_TRUE(startsWith(cumulative[300], "300,300,288,288,288,288,288,2,10,")) << cumulative[300];

  const std::vector<std::string> trend = linesOf(textOf("trend.csv"));
  // The three finals fit a start of 220, less 9 for a draw with the number and plus 1.2 for one
  // without: 220 - 300 x 9 = -2480, 220 - 9 = 211 and 220 + 1.2 = 221.2.
  EXPECT_EQ(trend[1], "1,1,300,-2480");
  EXPECT_EQ(trend[1 + 299 * 51 + 6], "300,7,1,211");
  EXPECT_EQ(trend[1 + 299 * 51 + 7], "300,8,1,221.19999999999999");
}

TEST(AnalysesExportTest, ALargeFileComesInPiecesOfAFewKilobytesThatEndAtALine) {
  // 3000 draws make a trend.csv of 153,000 lines, some megabytes.
  const DrawStore store(fixtures::historyOfCount(3000));
  const StoreCsv& trend = analysesCsv().back();
  ASSERT_EQ(trend.fileName, "trend.csv");
  std::size_t pieces = 0;
  std::size_t lines = 0;
  trend.write(store.history(), [&](std::string_view piece) {
    ++pieces;
    EXPECT_LE(piece.size(), 64u * 1024u);
    // A fatal check inside the lambda leaves only the lambda, but that is enough to keep back()
    // from an empty piece.
    ASSERT_FALSE(piece.empty());
    EXPECT_EQ(piece.back(), '\n');
    lines += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
  });
  // A lower bound on the pieces shows that the file was really streamed, not handed over in one
  // go.
  EXPECT_GT(pieces, 20u);
  EXPECT_EQ(lines, 1u + 3000u * 51u);
}

}  // namespace
}  // namespace mirrabel
