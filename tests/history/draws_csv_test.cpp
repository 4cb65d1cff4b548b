#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "history/DrawsCsv.h"
#include "history/fixture_history.h"
#include "temp_folder.h"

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

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DrawsCsvTest, OneLineADrawOldestFirst) {
  const std::string csv = drawsCsv(csvHistory());
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv.back(), '\n');
  const std::vector<std::string> lines = linesOf(csv);
  ASSERT_EQ(lines.size(), 211u);
  EXPECT_EQ(lines[0], "draw,weekday,date,n1,n2,n3,n4,n5,n6");
  EXPECT_EQ(lines[1], "1,Saturday,1986-10-18,4,9,33,36,39,47");
  EXPECT_EQ(lines[3], "3,Saturday,1986-11-01,1,2,3,4,5,6");
  EXPECT_EQ(lines[51], "51,Wednesday,1987-09-30,7,17,27,37,47,52");
  EXPECT_EQ(lines[210], "210,Saturday,1989-04-08,11,14,15,28,29,47");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].rfind(std::to_string(i) + ",", 0), 0u) << lines[i];
  }
}

TEST(DrawsCsvTest, WritesTheFileAndReplacesAnOldOne) {
  fixtures::TempFolder folder;
  const std::filesystem::path path = folder.path() / "draws.csv";
  {
    std::ofstream old(path);
    old << std::string(20000, 'x');
  }
  EXPECT_EQ(writeDrawsCsv(csvHistory(), path), "");
  EXPECT_EQ(contentsOf(path), drawsCsv(csvHistory()));
}

TEST(DrawsCsvTest, FilesThatCannotBeWrittenAreReported) {
  fixtures::TempFolder folder;
  struct Case {
    std::filesystem::path path;
    std::string message;
  };
  const Case cases[] = {
      {folder.path() / "missing" / "draws.csv",
       "cannot write " + (folder.path() / "missing" / "draws.csv").string() +
           ": No such file or directory"},
      {folder.path(), "cannot write " + folder.path().string() + ": Is a directory"},
      {"/dev/full", "cannot write /dev/full: No space left on device"},
  };
  for (const Case& c : cases) EXPECT_EQ(writeDrawsCsv(csvHistory(), c.path), c.message);
}

}  // namespace
}  // namespace mirrabel
