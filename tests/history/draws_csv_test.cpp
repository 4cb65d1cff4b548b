/*
 * Checks the text drawsCsv makes of a history: a header, then one line for each draw from the
 * oldest on, with its weekday, date and six numbers.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "history/DrawsCsv.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

DrawHistory csvHistory() {
  DrawHistory history = fixtures::historyOfCount(210);
  fixtures::setDraw(history, 1, {4, 9, 33, 36, 39, 47});
  fixtures::setDraw(history, 3, {1, 2, 3, 4, 5, 6});
  fixtures::setDraw(history, 51, {7, 17, 27, 37, 47, 52});
  fixtures::setDraw(history, 210, {11, 14, 15, 28, 29, 47});
  return history;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DrawsCsvTest, OneLineADrawOldestFirst) {
  const std::string csv = drawsCsv(csvHistory());
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv.back(), '\n');
  const std::vector<std::string> lines = linesOf(csv);
  ASSERT_EQ(lines.size(), 211u);
  EXPECT_EQ(lines[0], "draw,weekday,date,n1,n2,n3,n4,n5,n6");
  // Draws 1 and 3 are 14 days apart, yet the 159 steps from draw 51 to draw 210 take less than 80
  // weeks, so a fixed step of seven days could not give these dates.
  EXPECT_EQ(lines[1], "1,Saturday,1986-10-18,4,9,33,36,39,47");
  EXPECT_EQ(lines[3], "3,Saturday,1986-11-01,1,2,3,4,5,6");
  EXPECT_EQ(lines[51], "51,Wednesday,1987-09-30,7,17,27,37,47,52");
  EXPECT_EQ(lines[210], "210,Saturday,1989-04-08,11,14,15,28,29,47");
  // The header is at index 0, so index i is draw i. The comma in the prefix keeps draw 1 from
  // matching a line that starts with 10.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].rfind(std::to_string(i) + ",", 0), 0u) << lines[i];
  }
}

}  // namespace
}  // namespace mirrabel
