/*
 * Runs the exports into a temporary folder and checks the files written, or the one-line error
 * when the target cannot be used. Each run names a history file that does not exist, so the
 * expected rows are those of the built-in draws.
 */
#include "shell/Exports.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "result_text.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;
using fixtures::errorText;

// A file that cannot be opened reads as an empty string, so a test for non-empty content also
// catches a missing file.
std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The exports of the built-in draws: the history file named does not exist.
Options exportTo(Options::Action action, const fs::path& target, const fixtures::TempFolder& temp) {
  Options options;
  options.action = action;
  options.actionPath = target.string();
  options.dataFile = (temp.path() / "absent.bin").string();
  return options;
}

TEST(Exports, WriteTheDrawsAndEveryAnalysis) {
  fixtures::TempFolder temp;
  const fs::path csv = temp.path() / "draws.csv";
  ASSERT_EQ(errorText(runExportCsv(exportTo(Options::Action::ExportCsv, csv, temp))), "");
  const std::string draws = contentsOf(csv);
  // Searching backwards from position 0 can match only there, which makes this a test of how the
  // text starts.
  EXPECT_EQ(draws.rfind(
                "draw,weekday,date,n1,n2,n3,n4,n5,n6\n1,Saturday,1986-10-18,4,9,33,36,39,47\n", 0),
            0u);
  EXPECT_TRUE(draws.ends_with("1014,Saturday,1996-12-21,11,14,15,28,29,47\n"));

  // Neither level exists yet, so the export has to make both.
  const fs::path dir = temp.path() / "made" / "here";
  ASSERT_EQ(errorText(runExportAnalyses(exportTo(Options::Action::ExportAnalyses, dir, temp))), "");
  for (const char* name : {"frequency.csv", "conjunction.csv", "overdue.csv", "regression.csv",
                           "skips.csv", "cumulative.csv", "trend.csv"}) {
    EXPECT_FALSE(contentsOf(dir / name).empty()) << name;
  }
}

TEST(Exports, AFolderThatCannotBeWrittenGivesOneLine) {
  fixtures::TempFolder temp;
  { std::ofstream(temp.path() / "plain-file") << "x"; }
  // A plain file stands where a parent folder is needed, so the folder cannot be made.
  const std::string underAFile = errorText(runExportAnalyses(
      exportTo(Options::Action::ExportAnalyses, temp.path() / "plain-file" / "sub", temp)));
  EXPECT_EQ(underAFile.rfind("cannot make the folder ", 0), 0u) << underAFile;
  EXPECT_EQ(underAFile.find('\n'), std::string::npos);

  // A folder standing where a file should go.
  fs::create_directories(temp.path() / "out" / "overdue.csv");
  // The folder itself is usable here; just this one file's name is taken.
  EXPECT_EQ(errorText(runExportAnalyses(
                exportTo(Options::Action::ExportAnalyses, temp.path() / "out", temp))),
            "cannot write '" + (temp.path() / "out" / "overdue.csv").string() + "': Is a directory");
}

}  // namespace
}  // namespace mirrabel
