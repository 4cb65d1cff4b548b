/*
 * Runs the built program's backtest in a temporary folder and checks its exit code, its output and
 * the files it writes. Runs go through a shell that first changes into the folder, so relative
 * file names work as they would for a user. The printed report is cut into table rows, which are
 * then held against the CSV of the same run or against the drawing log of the backtest screen. The
 * draws are the built-in ones, 1..1014, or a smaller history that a test writes to h.bin before it
 * starts the program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "file_contents.h"
#include "history/DrawHistory.h"
#include "history/DrawsImport.h"
#include "history/fixture_history.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;

const std::string kMirrabel = MIRRABEL_BINARY;

// The program run in `folder` as a user would type `mirrabel ARGS` there, on
// the built-in draws (no per-user history yet).
Finished runIn(const fs::path& folder, std::vector<std::string> args) {
  // After sh -c and its script, the folder becomes $0 and the program with its options becomes $@.
  // The quotes keep blanks in a path together, the && keeps the program from starting when cd
  // fails, and exec puts the program in the shell's place, so the exit code is its own.
  args.insert(args.begin(), {"sh", "-c", "cd \"$0\" && exec \"$@\"", folder.string(), kMirrabel});
  // The runner gets a folder of its own, apart from the files the tests look at.
  // create_directories accepts one that is already there, which matters because a test calls this
  // several times on the same folder.
  fs::create_directories(folder / "run");
  const EnvChanges env{{"HOME", folder.string()},
                       {"XDG_DATA_HOME", (folder / "data").string()},
                       {"XDG_RUNTIME_DIR", std::nullopt}};
  return runToEnd(args, env, folder / "run");
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Blank lines are kept as empty strings, which scoreRows needs to find the end of its table. A
  // newline at the very end adds no extra line: "a\n\nb\n" gives three.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The rows of the report's first table, header first: from the line
// starting "method" to the blank line after it.
std::vector<std::string> scoreRows(const std::string& report) {
  std::vector<std::string> rows;
  for (const std::string& line : linesOf(report)) {
    // Until the header is found rows is empty, so the lines before it, blank ones included, match
    // no branch. After it the first blank line ends the loop and later tables are never reached.
    if (line.rfind("method ", 0) == 0)
      rows.push_back(line);
    else if (!rows.empty() && line.empty())
      break;
    else if (!rows.empty())
      rows.push_back(line);
  }
  return rows;
}

// The matches column of each method's row.
std::map<std::string, int> reportedMatches(const std::string& report) {
  std::map<std::string, int> matches;
  const std::vector<std::string> rows = scoreRows(report);
  // Row 0 is the header, so the methods start at 1. A report without the table gives no rows and
  // an empty map.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    std::istringstream row(rows[i]);
    std::string name;
    int draws = 0;
    int total = 0;
    // Extraction skips the padding between columns and stops after the third, so the rest of the
    // row, with its verdict, is left unread.
    row >> name >> draws >> total;
    matches[name] = total;
  }
  return matches;
}

TEST(BacktestRun, TheReadmeExamplesRunAndAgreeWithTheirCsv) {
  TempFolder folder;
  const fs::path dir = folder.path();

  const Finished all = runIn(dir, {"--backtest"});
  ASSERT_EQ(all.exitCode, 0) << all.err;
  EXPECT_EQ(all.err, "");
  // Draws 209 to 1014, both ends counted, are 1014 - 209 + 1 = 806.
  EXPECT_EQ(all.out.rfind("Backtest of draws 209..1014 (806 draws)", 0), 0u);
  const std::vector<std::string> rows = scoreRows(all.out);
  // One header and ten methods.
  ASSERT_EQ(rows.size(), 11u);
  // Aligned: every row's verdict starts under the header's.
  const std::size_t verdictColumn = rows[0].find("verdict");
  // The verdict is read from the header's column, so a row shifted by even one character fails. In
  // a row too short to reach that column, substr throws, which fails the test as well.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_TRUE(rows[i].substr(verdictColumn).starts_with("no better than chance") ||
                rows[i].substr(verdictColumn).starts_with("beats chance"))
        << rows[i];
  }

  const Finished some = runIn(dir, {"--backtest", "--methods", "frequent-2y,overdue,random",
                                    "--from", "807", "--csv", "picks.csv"});
  ASSERT_EQ(some.exitCode, 0) << some.err;
  const std::vector<std::string> csv = linesOf(fixtures::fileText(dir / "picks.csv"));
  // Draws 807..1014 are 208, each with one line for each of the three methods, and the header
  // makes 625 lines.
  ASSERT_EQ(csv.size(), 1u + 3 * 208);
  EXPECT_EQ(csv[0], "method,draw,pick1,pick2,pick3,pick4,pick5,pick6,matches");
  // The first and last lines also pin the order: methods as given in --methods, and within a
  // method the draws going up.
  EXPECT_TRUE(csv[1].starts_with("frequent-2y,807,"));
  EXPECT_TRUE(csv.back().starts_with("random,1014,"));
  std::map<std::string, int> csvMatches;
  for (std::size_t i = 1; i < csv.size(); ++i) {
    const std::string& line = csv[i];
    // The text before the first comma is the method and the number after the last is that draw's
    // matches. A line "random,1014,...,2" adds 2 to the total of random.
    csvMatches[line.substr(0, line.find(','))] += std::stoi(line.substr(line.rfind(',') + 1));
  }
  // Whole maps are compared, so the report must list the same three methods as the CSV as well as
  // the same totals.
  EXPECT_EQ(csvMatches, reportedMatches(some.out));

  // The same seed, the same random picks: the whole report repeats.
  const Finished once = runIn(dir, {"--backtest", "--time-of-day", "08:15:30.25"});
  const Finished again = runIn(dir, {"--backtest", "--time-of-day", "08:15:30.25"});
  ASSERT_EQ(once.exitCode, 0) << once.err;
  EXPECT_EQ(once.out, again.out);
  EXPECT_NE(once.out.find("seeded with the time of day 08:15:30.25"), std::string::npos);
}

TEST(BacktestRun, RefusalsAndFailedWritesSayWhy) {
  TempFolder folder;
  const fs::path dir = folder.path();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  };
  // The numbers sit right beside the limits: 208 is one below the first draw that can be scored,
  // and 599 is one below a --from of 600, which becomes the lower limit for --to. In "random," the
  // trailing comma leaves an empty second name, which the message quotes as ''.
  const Case cases[] = {
      {{"--backtest", "--from", "208"},
       2,
       "mirrabel: --from wants a draw in 209..1014 (the first 208 draws fill the table the picks "
       "come from), not 208\n"},
      {{"--backtest", "--from", "600", "--to", "599"},
       2,
       "mirrabel: --to wants a draw in 600..1014, not 599\n"},
      {{"--backtest", "--to", "x"}, 2, "mirrabel: --to wants a draw number, not 'x'\n"},
      {{"--backtest", "--methods", "random,random"},
       2,
       "mirrabel: --methods names 'random' twice\n"},
      {{"--backtest", "--methods", "random,"},
       2,
       "mirrabel: --methods: no method '' (the methods: frequent-2y,frequent-1y,frequent-6m,"
       "frequent-3m,frequent-6w,least-2y,overdue,skips,same-again,random)\n"},
      {{"--csv", "x.csv"}, 2, "mirrabel: option --csv has no effect with the window\n"},
      {{"--backtest", "--csv", "no/such/x.csv"},
       1,
       "mirrabel: cannot write 'no/such/x.csv': No such file or directory\n"},
      {{"--backtest", "--data", "missing.bin"},
       2,
       "mirrabel: cannot read the history file 'missing.bin': No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Finished run = runIn(dir, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
    // A CSV that could not be written leaves the report whole.
    if (c.exitCode == 1) {
      EXPECT_NE(run.out.find("The methods:"), std::string::npos);
    } else {
      // With exit code 2 the refusal comes before any of the report is printed.
      EXPECT_EQ(run.out, "");
    }
  }
  // Asking for a history file that is not there must not create it.
  EXPECT_FALSE(fs::exists(dir / "missing.bin"));

  // A CSV over the history file it was made from is refused, the file kept.
  const std::vector<std::uint8_t> block = serializeDrawHistory(fixtures::historyOfCount(300));
  writeFile(dir / "h.bin", std::string(block.begin(), block.end()));
  const Finished overHistory = runIn(dir, {"--backtest", "--data", "h.bin", "--csv", "./h.bin"});
  EXPECT_EQ(overHistory.exitCode, 2);
  EXPECT_EQ(overHistory.err,
            "mirrabel: cannot write './h.bin': it is the history file 'h.bin', which only the "
            "program's saves write\n");
  EXPECT_EQ(fixtures::fileText(dir / "h.bin"), std::string(block.begin(), block.end()));

  const Finished toOutput = runIn(dir, {"--backtest", "--csv", "-", "--from", "1014"});
  ASSERT_EQ(toOutput.exitCode, 0) << toOutput.err;
  // From draw 1014 on there is one draw to score: ten methods with one line each, and the header.
  // The count also shows that the report is not mixed into the CSV on standard output.
  EXPECT_EQ(linesOf(toOutput.out).size(), 11u);
  EXPECT_EQ(toOutput.out.rfind("method,draw,", 0), 0u);
}

// The value of "key" in one line of a drawing log: a number or a string.
std::string field(const std::string& line, const std::string& key) {
  // The key is searched with its quotes and colon, so "x" does not find "x2". An absent key gives
  // an empty string.
  const std::size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return "";
  // The 3 is for the two quotes and the colon around the key. In {"op":"line","x2":485,"width":6}
  // the key x2 leads to the 4, and the number then runs up to the next comma or closing brace,
  // giving 485.
  std::size_t start = at + key.size() + 3;
  if (line[start] == '"') return line.substr(start + 1, line.find('"', start + 1) - start - 1);
  return line.substr(start, line.find_first_of(",}", start) - start);
}

TEST(BacktestRun, TheScreenShowsWhatTheReportSays) {
  TempFolder folder;
  const fs::path dir = folder.path();
  // Every fourth draw from 300 on is 1..6: the frequent methods keep
  // picking it, and beat chance.
  std::vector<Draw> draws = fixtures::historyOfCount(500).archive;
  // That makes 51 planted draws: 300, 304 and so on up to 500. Draws count from 1 and the archive
  // from 0, hence k - 1.
  for (DrawIndex k = 300; k <= 500; k += 4)
    draws[static_cast<std::size_t>(k - 1)] = {1, 2, 3, 4, 5, 6};
  const std::vector<std::uint8_t> block =
      serializeDrawHistory(historyOfArchive(draws, fixtures::kKeptBytes));
  writeFile(dir / "h.bin", std::string(block.begin(), block.end()));
  // The first log is taken as the screen opens, with the last 208 draws, and the second after
  // button 1032 has switched it to all the draws that can be scored.
  writeFile(dir / "s.txt", "key T\nops two.jsonl\nbutton 1032\nops all.jsonl\n");

  struct Span {
    std::string ops;
    std::vector<std::string> reportArgs;
    std::string heading;
  };
  // Each log is paired with the report options that cover the same draws. 209..500 are 292 draws
  // and 293..500 are 208.
  const Span spans[] = {
      {"all.jsonl", {}, "Backtest of Draws 209..500 - 292 Draws"},
      {"two.jsonl", {"--from", "293"}, "Backtest of Draws 293..500 - 208 Draws"},
  };
  // One run writes both logs. It gets the same time of day as the reports below, since the random
  // method's picks depend on it and its figures would otherwise differ.
  const Finished shown =
      runIn(dir, {"--data", "h.bin", "--time-of-day", "08:15:30.25", "--script", "s.txt"});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  for (const Span& span : spans) {
    SCOPED_TRACE(span.ops);
    std::vector<std::string> args{"--backtest", "--data", "h.bin", "--time-of-day", "08:15:30.25"};
    args.insert(args.end(), span.reportArgs.begin(), span.reportArgs.end());
    const Finished report = runIn(dir, args);
    ASSERT_EQ(report.exitCode, 0) << report.err;
    const std::vector<std::string> rows = scoreRows(report.out);
    ASSERT_EQ(rows.size(), 11u);

    std::vector<std::string> values;
    std::vector<std::string> valueColours;
    std::vector<int> barEnds;
    std::string heading;
    std::string verdict;
    for (const std::string& line : linesOf(fixtures::fileText(dir / span.ops))) {
      // The drawn items are told apart by position and shape: the means stand at x = 568, the bars
      // are the lines of width 6, and the heading and verdict have places of their own. A change
      // to the screen's layout has to be followed here.
      if (field(line, "op") == "text" && field(line, "x") == "568") {
        values.push_back(field(line, "text"));
        valueColours.push_back(field(line, "color"));
      }
      if (field(line, "op") == "line" && field(line, "width") == "6") {
        barEnds.push_back(std::stoi(field(line, "x2")));
      }
      if (field(line, "op") == "text" && field(line, "y") == "7" && field(line, "x") == "12") {
        heading = field(line, "text");
      }
      if (field(line, "op") == "text" && field(line, "y") == "372") verdict = field(line, "text");
    }
    EXPECT_EQ(heading, span.heading);
    // Both lists need ten entries before the loop indexes them. Entry i is matched with row i + 1
    // of the report, so the screen must draw the methods in the report's order.
    ASSERT_EQ(values.size(), 10u);
    ASSERT_EQ(barEnds.size(), 10u);
    int winners = 0;
    for (std::size_t i = 0; i < 10; ++i) {
      std::istringstream row(rows[i + 1]);
      std::string name, mean;
      int drawn = 0, matches = 0;
      row >> name >> drawn >> matches >> mean;
      SCOPED_TRACE(name);
      // The mean is compared as text, so the screen and the report must round it alike.
      EXPECT_EQ(values[i], mean);
      // 375 pixels a match from x = 110, at most 1.2 matches.
      EXPECT_EQ(barEnds[i], 110 + static_cast<int>(std::min(1.2, double(matches) / drawn) * 375));
      const bool beats = rows[i + 1].find("  beats chance") != std::string::npos;
      EXPECT_EQ(valueColours[i], beats ? "#ff0000" : "#00007f");
      winners += beats ? 1 : 0;
    }
    // The planted draws must produce a winner. Without one the comparison of colours would never
    // meet the red case.
    EXPECT_GE(winners, 1);
    // How many methods win is left open, so the verdict expected follows the count: a single
    // winner is named with its p-value, several are counted with frequent-2y in front.
    if (winners == 1) {
      EXPECT_TRUE(verdict.starts_with("frequent-2y beats chance: Holm p")) << verdict;
    } else {
      EXPECT_EQ(verdict, std::to_string(winners) +
                             " methods beat chance over 10 methods, frequent-2y first");
    }
  }
}

TEST(BacktestRun, AHistoryOfTwoYearsOnlyHasNoDrawToScore) {
  TempFolder folder;
  const fs::path dir = folder.path();
  // 208 draws are one short of the first that can be scored, 209.
  const std::vector<std::uint8_t> block = serializeDrawHistory(fixtures::historyOfCount(208));
  writeFile(dir / "h.bin", std::string(block.begin(), block.end()));
  writeFile(dir / "s.txt", "key T\nbutton 1032\nops all.jsonl\n");
  const Finished shown = runIn(dir, {"--data", "h.bin", "--script", "s.txt"});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  std::vector<std::string> texts;
  for (const std::string& line : linesOf(fixtures::fileText(dir / "all.jsonl"))) {
    if (field(line, "op") == "text") texts.push_back(field(line, "text"));
  }
  // The whole list is compared, so these two lines must be the only text drawn, with no heading or
  // table left around them.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "No draw to score yet",
                       "The picks start at draw 209, after two full years of draws"}));

  // The same history that the screen explains with exit code 0 is bad usage for the command line,
  // which has no report to print.
  const Finished report = runIn(dir, {"--backtest", "--data", "h.bin"});
  EXPECT_EQ(report.exitCode, 2);
  EXPECT_EQ(report.err, "mirrabel: the history holds 208 draws: a backtest needs 209 or more\n");
}

}  // namespace
}  // namespace mirrabel::testing
