// --as-of N on the command line: the exports, the chance report and the
// backtest as of draw N are those of a history file of only the first N
// draws, byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/DrawHistory.h"
#include "history/HistoryView.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

// Each test gets its own folder holding a history file of the first 950 shipped draws, the
// yardstick for the --as-of runs. HOME points into that folder, so a run does not depend on the
// user's own home.
class AsOfRun : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = {{"HOME", folder_.path().string()}, {"XDG_DATA_HOME", std::nullopt}};
    const std::vector<std::uint8_t> cut =
        serializeDrawHistory(historyUpTo(shippedDrawHistory(), 950));
    writeFile(firstDraws(), std::string(cut.begin(), cut.end()));
  }
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
  std::string firstDraws() const { return path("first950.bin"); }
  Finished run(std::vector<std::string> args) {
    // The program's name goes in front of the options; args is the function's own copy, so the
    // caller's vector stays as it was and can be used again.
    args.insert(args.begin(), MIRRABEL_BINARY);
    return runToEnd(args, env_, folder_.path(), std::chrono::seconds(120));
  }

  TempFolder folder_;
  EnvChanges env_;
};

TEST_F(AsOfRun, EveryOutputAsOfDrawNIsThatOfTheFirstNDraws) {
  struct Output {
    std::vector<std::string> args;   // what follows --as-of 950 or --data FILE
    std::vector<std::string> files;  // written beside the run; none: standard output
  };
  const Output outputs[] = {
      {{"--export-csv", "-"}, {}},
      {{"--chance-report"}, {}},
      {{"--backtest", "--time-of-day", "08:15:30.25"}, {}},
  };
  for (const Output& output : outputs) {
    SCOPED_TRACE(output.args.front());
    // The two command lines differ only in how they arrive at 950 draws: --as-of 950 --export-csv
    // - against --data FILE --export-csv -, for the first output.
    std::vector<std::string> asOf{"--as-of", "950"};
    std::vector<std::string> cut{"--data", firstDraws()};
    asOf.insert(asOf.end(), output.args.begin(), output.args.end());
    cut.insert(cut.end(), output.args.begin(), output.args.end());
    const Finished lookingBack = run(asOf);
    const Finished fromTheFile = run(cut);
    // Both exit codes come first, since two runs that fail in the same way would also print equal
    // output.
    ASSERT_EQ(lookingBack.exitCode, 0) << lookingBack.err;
    ASSERT_EQ(fromTheFile.exitCode, 0) << fromTheFile.err;
    EXPECT_EQ(lookingBack.out, fromTheFile.out);
  }
  // The CSV holds the header and draws 1..950.
  const Finished csv = run({"--as-of", "950", "--export-csv", "-"});
  // 951 newlines are one header line and 950 draws, the last line ended by a newline too.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 951);

  // The analyses are several files rather than one stream, so each run writes a folder of its own
  // and the two are compared name by name.
  ASSERT_EQ(run({"--as-of", "950", "--export-analyses", path("as-of")}).exitCode, 0);
  ASSERT_EQ(run({"--data", firstDraws(), "--export-analyses", path("cut")}).exitCode, 0);
  for (const char* name : {"frequency.csv", "conjunction.csv", "overdue.csv", "regression.csv",
                           "skips.csv", "cumulative.csv", "trend.csv"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(fileText(path("as-of") + "/" + name), fileText(path("cut") + "/" + name));
    // Two empty files would pass as equal, so one side must also be shown to hold something.
    EXPECT_FALSE(fileText(path("cut") + "/" + name).empty());
  }
}

TEST_F(AsOfRun, AnAsOfDrawOutsideTheHistoryOrWithAWriterIsBadUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The built-in history ends at draw 1014, so 0 and 1015 lie just outside at either end. 900 is a
  // valid draw, which leaves the option beside it as the reason for the refusal.
  const Case cases[] = {
      {{"--as-of", "0", "--export-csv", "-"}, "--as-of wants a draw number"},
      {{"--as-of", "1015", "--export-csv", "-"}, "beyond the newest stored draw, 1014"},
      {{"--as-of", "900", "--import-csv", "x.csv"}, "--as-of"},
      {{"--as-of", "900", "--restore-backup"}, "--as-of"},
      // The window refuses it before it opens, display or not.
      {{"--as-of", "1015"}, "--as-of: as-of draw 1015 is outside 1..1014"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Finished done = run(c.args);
    EXPECT_EQ(done.exitCode, 2);
    EXPECT_NE(done.err.find(c.says), std::string::npos) << done.err;
    // Exactly one newline means that the refusal is a single line with nothing printed around it.
    EXPECT_EQ(std::count(done.err.begin(), done.err.end(), '\n'), 1) << done.err;
  }
}

TEST_F(AsOfRun, AScriptStartsAsOfTheDrawAndItsStateSaysSo) {
  // The script's one line writes the state to a file, and the checks below read the draw from it
  // both as a number and in words.
  writeFile(path("s.txt"), "state " + path("state.json") + "\n");
  const Finished done = run({"--as-of", "950", "--script", path("s.txt")});
  ASSERT_EQ(done.exitCode, 0) << done.err;
  const std::string state = fileText(path("state.json"));
  EXPECT_NE(state.find("\"asOfDraw\":950"), std::string::npos) << state;
  EXPECT_NE(state.find("as of Saturday May 11, 1996 (draw 950)"), std::string::npos) << state;
}

}  // namespace
}  // namespace mirrabel::testing
