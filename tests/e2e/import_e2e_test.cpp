/*
 * Runs the built program as a child process on a history file in a temporary folder, and checks
 * its exit code, its messages and the bytes it leaves on disk. Each test starts from a copy of the
 * shipped draws, so comparing the file with the shipped one shows that nothing was written or that
 * a change was undone. Many tests export the draws, edit the CSV text and import it again, so the
 * order of runs within a test matters. Most messages are compared word for word: a changed wording
 * in the program has to be changed here too.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "app/SingleInstance.h"
#include "base/Quoted.h"
#include "history/DrawHistory.h"
#include "history/fixture_history.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

// The built program on a history file of its own that starts as the shipped
// draws, with a runtime folder of its own.
class ImportRun : public ::testing::Test {
 protected:
  // copy_file throws if the shipped file is not there, so no test goes on without its starting
  // history.
  ImportRun() {
    std::filesystem::create_directories(runtime());
    std::filesystem::copy_file(MIRRABEL_SOURCE_DIR "/history/draw_history.bin", dataFile());
    env_ = {{"HOME", folder_.path().string()},
            {"XDG_RUNTIME_DIR", runtime().string()},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt}};
  }

  std::filesystem::path runtime() const { return folder_.path() / "run"; }
  std::filesystem::path dataFile() const { return folder_.path() / "draws.bin"; }
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

  // Puts --data first, so the arguments given must not name a history file of their own. Tests
  // that need another file, or the per-user one, start the program themselves.
  Finished run(std::vector<std::string> args) {
    args.insert(args.begin(), {MIRRABEL_BINARY, "--data", dataFile().string()});
    return runToEnd(args, env_, folder_.path());
  }

  // The same with standard input read from `input`.
  Finished runReading(const std::string& input, std::vector<std::string> args) {
    // The shell takes the first argument after its command text as $0, here the program, and the
    // rest as "$@". With exec the program replaces the shell, so the exit code is its own. The
    // input path stands within double quotes in the command text, so it must hold no quote, dollar
    // sign or backquote.
    args.insert(args.begin(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" < \"" + input + "\"",
                               MIRRABEL_BINARY, "--data", dataFile().string()});
    return runToEnd(args, env_, folder_.path());
  }

  TempFolder folder_;
  EnvChanges env_;
};

TEST_F(ImportRun, ExportEditImportAndUndo) {
  ASSERT_EQ(run({"--export-csv", path("draws.csv")}).exitCode, 0);
  // A spreadsheet's save: byte-order mark, CRLF, the next draw added.
  std::string csv = fileText(path("draws.csv"));
  std::string edited = "\xEF\xBB\xBF";
  // Each line feed becomes a carriage return and a line feed; the other characters are kept.
  for (char c : csv) edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The numbers are out of order on purpose: the export below must give 44,3,17,9,26,38 back as
  // 3,9,17,26,38,44.
  edited += "1015,Wednesday,1996-12-25,44,3,17,9,26,38\r\n";
  writeFile(path("edited.csv"), edited);

  const Finished imported = run({"--import-csv", path("edited.csv")});
  EXPECT_EQ(imported.exitCode, 0);
  EXPECT_EQ(imported.out, "read 1015 draws from '" + path("edited.csv") +
                              "'; the newest is draw 1015, Wednesday 1996-12-25\n");
  EXPECT_EQ(imported.err, "");
  ASSERT_EQ(run({"--export-csv", path("after.csv")}).exitCode, 0);
  // The export is the first one plus a single line, so the byte-order mark and the CRLF line ends
  // left no trace in the stored draws.
  EXPECT_EQ(fileText(path("after.csv")), csv + "1015,Wednesday,1996-12-25,3,9,17,26,38,44\n");

  const Finished restored = run({"--restore-backup"});
  EXPECT_EQ(restored.exitCode, 0);
  // The same name appears as source and as target: the restore swaps the two files, so what was
  // the history is the backup afterwards.
  EXPECT_EQ(restored.out, "restored 1014 draws from '" + dataFile().string() +
                              ".backup'; the newest is draw 1014, Saturday 1996-12-21; the draws "
                              "they replaced are now 'draws.bin.backup'\n");
  ASSERT_EQ(run({"--export-csv", path("undone.csv")}).exitCode, 0);
  // The text equals the first export, so import and restore together changed no draw.
  EXPECT_EQ(fileText(path("undone.csv")), csv);
}

TEST_F(ImportRun, ARefusedFileSaysEveryLineAndExitsWithTwo) {
  ASSERT_EQ(run({"--export-csv", path("draws.csv")}).exitCode, 0);
  std::string csv = fileText(path("draws.csv"));
  // The 23 characters are the line feed, "3,Saturday," and the date with its comma. The leading
  // line feed ties the match to the start of a line, so draw 13 or a number 3 cannot match.
  csv.replace(csv.find("\n3,Saturday,1986-11-01,"), 23, "\n3,Sunday,1986-11-01,");
  csv.replace(csv.find("\n7,"), 3, "\n8,");
  writeFile(path("bad.csv"), csv);

  const Finished refused = run({"--import-csv", path("bad.csv")});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            path("bad.csv") + ":4: the weekday 'Sunday' is not the weekday of draw 3, Saturday\n" +
                path("bad.csv") +
                ":8: draw 8 where draw 7 should follow draw 6: draw 7, Saturday 1986-11-29, is "
                "missing\n" +
                path("bad.csv") + ":9: draw 8 where draw 9 should follow draw 8: a draw repeated " +
                "or out of order\n" + "mirrabel: nothing was imported from '" + path("bad.csv") +
                "': 3 problems\n");
  // Nothing written: the shipped draws as they were, and no backup.
  EXPECT_EQ(fileText(dataFile().string()),
            fileText(MIRRABEL_SOURCE_DIR "/history/draw_history.bin"));
  // A backup would show that the import had begun to change files before it had checked all lines.
  EXPECT_FALSE(std::filesystem::exists(dataFile().string() + ".backup"));
}

TEST_F(ImportRun, WhileAnotherInstanceRunsNothingIsWrittenAndTheCodeIsOne) {
  ASSERT_EQ(run({"--export-csv", path("draws.csv")}).exitCode, 0);
  // The lock the window would hold, taken here under the child's runtime folder.
  const char* old = ::getenv("XDG_RUNTIME_DIR");
  // Copied into a string, because the setenv below may make the pointer from getenv invalid.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
  // The path depends on the runtime folder in this process's environment, so the variable has to
  // match the child's during this call. Otherwise the test would lock another file and the runs
  // would go through.
  const Result<std::filesystem::path> lockFile = instanceLockPath(dataFile());
  // Put back before the first ASSERT, which would leave the test early with the variable still
  // changed for the tests after it.
  saved ? ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(lockFile);
  // Held in a variable that lives to the end of the test, so that both runs below meet the lock.
  Result<std::optional<InstanceLock>> lock = acquireInstanceLock(*lockFile);
  ASSERT_TRUE(lock && lock->has_value());

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--import-csv", path("draws.csv")},
        std::vector<std::string>{"--restore-backup"}}) {
    const Finished locked = run(args);
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_EQ(locked.err, "mirrabel: another instance is working on '" + dataFile().string() +
                              "'; try again once it has ended (nothing was written)\n");
  }
  // Nothing written: the shipped draws as they were, and no backup.
  EXPECT_EQ(fileText(dataFile().string()),
            fileText(MIRRABEL_SOURCE_DIR "/history/draw_history.bin"));
  EXPECT_FALSE(std::filesystem::exists(dataFile().string() + ".backup"));
}

TEST_F(ImportRun, TheBackupListShowsEachBackupAndAnOlderOneComesBackThroughItsCsv) {
  // The per-user history file, and four changes of it.
  EnvChanges env = env_;
  // Without this variable the per-user file lies under HOME, in .local/share, which is where the
  // test looks for it.
  env["XDG_DATA_HOME"] = std::nullopt;
  env["TZ"] = "UTC";
  // Unlike run() it passes no --data, so the program works on the per-user history. Only the
  // --data given further down makes it read a backup instead.
  const auto mirrabel = [&](std::vector<std::string> args) {
    args.insert(args.begin(), MIRRABEL_BINARY);
    return runToEnd(args, env, folder_.path());
  };
  const std::filesystem::path user = folder_.path() / ".local" / "share" / "mirrabel";
  const std::string history = (user / "draw_history.bin").string();
  // Four imports, each of one draw fewer: 1014 built in, then 1013 .. 1010.
  ASSERT_EQ(run({"--export-csv", path("all.csv")}).exitCode, 0);
  std::string csv = fileText(path("all.csv"));
  for (int count = 1013; count >= 1010; --count) {
    // Drops the last line. The text ends in a line feed, so the search starts one character before
    // it and finds the end of the line above: "a\nb\n" becomes "a\n".
    csv.erase(csv.rfind('\n', csv.size() - 2) + 1);
    writeFile(path("fewer.csv"), csv);
    const Finished imported = mirrabel({"--import-csv", path("fewer.csv")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
  }

  const Finished listed = mirrabel({"--list-backups"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  // The first import found no per-user file, so the 1014 built-in draws stood as the replaced
  // history and are now the oldest backup. Each later import pushed them one place on: 1011, 1012,
  // 1013, 1014 from newest to oldest. The save times are matched by their form only, as they are
  // those of the run.
  const std::regex lines("in use '" + history +
                         "': 1010 draws, the newest draw 1010, Saturday 1996-12-07; saved "
                         "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\n"
                         "backup 1 '" +
                         history +
                         ".backup': 1011 draws, the newest draw 1011, Wednesday 1996-12-11; "
                         "saved [^\n]+\n"
                         "backup 2 '" +
                         history +
                         ".backup.2': 1012 draws, [^\n]+\n"
                         "backup 3 '" +
                         history +
                         ".backup.3': 1013 draws, [^\n]+\n"
                         "backup 4 '" +
                         history +
                         ".backup.4': 1014 draws, the newest draw 1014, Saturday 1996-12-21; "
                         "saved [^\n]+\n");
  EXPECT_TRUE(std::regex_match(listed.out, lines)) << listed.out;

  // --restore-backup reaches only the newest backup. An older one is opened as if it were the
  // history, exported, and imported into the real one, which is itself backed up by that.
  const Finished exported =
      mirrabel({"--data", history + ".backup.3", "--export-csv", path("old.csv")});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  const Finished imported = mirrabel({"--import-csv", path("old.csv")});
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.out, "read 1013 draws from '" + path("old.csv") +
                              "'; the newest is draw 1013, Wednesday 1996-12-18\n");

  const Finished builtIn = mirrabel({"--restore-built-in"});
  EXPECT_EQ(builtIn.exitCode, 0) << builtIn.err;
  EXPECT_EQ(builtIn.out,
            "put back the 1014 built-in draws; the newest is draw 1014, Saturday 1996-12-21; the "
            "draws they replaced are now 'draw_history.bin.backup'\n");
  // Byte for byte the shipped file, although the per-user history was never copied from it.
  EXPECT_EQ(fileText(history), fileText(MIRRABEL_SOURCE_DIR "/history/draw_history.bin"));
}

TEST_F(ImportRun, AppendGoesOnlyWithImport) {
  const Finished bad = run({"--export-csv", path("x.csv"), "--append"});
  EXPECT_EQ(bad.exitCode, 2);
  // The message names the option that --append clashes with, and the run ends before any export.
  EXPECT_EQ(bad.err, "mirrabel: option --append has no effect with --export-csv\n");
}

}  // namespace
}  // namespace mirrabel::testing

namespace mirrabel::testing {
namespace {

TEST_F(ImportRun, AnImportOverABrokenHistoryFileKeepsItAsideAndWritesTheDraws) {
  // Exported while the history can still be read; the next line destroys it.
  ASSERT_EQ(run({"--export-csv", path("draws.csv")}).exitCode, 0);
  writeFile(dataFile(), "not a draw history");
  const Finished imported = run({"--import-csv", path("draws.csv")});
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_NE(imported.err.find("it was kept as 'draws.bin.broken-"), std::string::npos)
      << imported.err;
  // The name ends in a part the test cannot know, so the file is looked for by its beginning.
  // Exactly one must be there, with the broken bytes unchanged.
  int keptAside = 0;
  for (const std::string& name : fixtures::namesIn(folder_.path())) {
    if (name.starts_with("draws.bin.broken-")) {
      ++keptAside;
      EXPECT_EQ(fileText(folder_.path() / name), "not a draw history");
    }
  }
  EXPECT_EQ(keptAside, 1);
  EXPECT_EQ(fileText(dataFile()), fileText(MIRRABEL_SOURCE_DIR "/history/draw_history.bin"));
}

TEST_F(ImportRun, AFileOfManyBadLinesNamesTwentyAndCountsTheRest) {
  std::string csv = "draw,weekday,date,n1,n2,n3,n4,n5,n6\n";
  for (int line = 2; line <= 40; ++line) csv += "x,y,z\n";
  writeFile(path("bad.csv"), csv);
  const std::string before = fileText(dataFile());
  const Finished refused = run({"--import-csv", path("bad.csv")});
  EXPECT_EQ(refused.exitCode, 2);
  // Lines 2..21 are named one by one, then the count of the rest, then the summary.
  EXPECT_NE(refused.err.find("bad.csv:21: "), std::string::npos) << refused.err;
  EXPECT_EQ(refused.err.find("bad.csv:22: "), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("bad.csv: and 19 more problems\n"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find(": 39 problems\n"), std::string::npos) << refused.err;
  EXPECT_EQ(fileText(dataFile()), before);
}

TEST_F(ImportRun, AHistoryFileIsMadeWithItsOwnFolderButNeverTheFoldersAbove) {
  // An ordinary file where a folder is needed, for the second case below.
  writeFile(path("plain"), "");
  writeFile(path("s.txt"), "state " + path("state.json") + "\n");
  struct Case {
    std::string data;
    int exitCode;
    std::string says;
  };
  // Only the last folder of the path may be missing. For missing/sub/draws.bin the folder above it
  // is missing too, which is refused, while new/draws.bin lacks just its own folder and is
  // accepted.
  const Case cases[] = {
      {path("missing/sub/draws.bin"), 2,
       "the folder " + quotedName(path("missing")) + " that would hold its folder"},
      {path("plain/draws.bin"), 2, "Not a directory"},
      {path("new/draws.bin"), 0, "it will be made, with its folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const Finished done = runToEnd({MIRRABEL_BINARY, "--data", c.data, "--script", path("s.txt")},
                                   env_, folder_.path());
    EXPECT_EQ(done.exitCode, c.exitCode) << done.err;
    // The accepted case is checked on standard error too: its notice goes there although the exit
    // code is 0.
    EXPECT_NE(done.err.find(c.says), std::string::npos) << done.err;
  }
  // A refused path must leave nothing half made, neither the upper folder nor a change to the
  // ordinary file.
  EXPECT_FALSE(std::filesystem::exists(path("missing")));
  EXPECT_EQ(fileText(path("plain")), "");
}

// Every file under `folder` with its size and the time it was last changed,
// but for what the runs wrote on their standard output and error.
std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> filesAndTimes(
    const std::filesystem::path& folder) {
  std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> files;
  // Folders are listed as well as files, and a folder's time changes when an entry is added or
  // removed, so even a file made and deleted again inside one shows. The top folder itself is not
  // listed; the output files skipped below change its time.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("out-") || name.starts_with("err-")) continue;
    // lstat looks at a link itself and not at its target.
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    // Seconds and nanoseconds are joined into one number, so two writes within the same second
    // still differ.
    files[entry.path().string()] = {static_cast<std::uintmax_t>(info.st_size),
                                    info.st_mtim.tv_sec * 1'000'000'000 + info.st_mtim.tv_nsec};
  }
  return files;
}

TEST_F(ImportRun, ADryRunSaysWhatWouldBeImportedAndWritesNothing) {
  // A results file unlike the program's own export: semicolons, day before month, newest draw
  // first, numbers in falling order, a column that is no main number and a row of empty cells. No
  // draw numbers are given, so 1015 and 1016 have to come from the dates.
  writeFile(path("results.csv"),
            "Datum;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6;Superzahl\n"
            "28.12.1996;6;5;4;3;2;1;9\n25.12.1996;40;30;20;10;41;42;3\n;;;;;;;\n");
  writeFile(path("wrong.csv"), "Date,B1,B2,B3,B4,B5,B6\n1997-01-01,1,2,3,4,5,6\n");
  // Taken after both input files are written, so that the runs alone can account for a difference.
  const auto before = filesAndTimes(folder_.path());

  const Finished would = run({"--import-csv", path("results.csv"), "--append", "--dry-run"});
  EXPECT_EQ(would.exitCode, 0) << would.err;
  EXPECT_EQ(would.out, "'" + path("results.csv") +
                           "' would add 2 draws, from draw 1015, Wednesday 1996-12-25 to draw "
                           "1016, Saturday 1996-12-28\n"
                           "read: the date from column 1 'Datum', the numbers from columns 2..7 "
                           "'Zahl 1'..'Zahl 6'\n"
                           "nothing was written (--dry-run)\n");
  EXPECT_EQ(would.err, "mirrabel: " + path("results.csv") + ": columns not read: 'Superzahl'\n" +
                           "mirrabel: " + path("results.csv") + ": 1 blank line was skipped\n" +
                           "mirrabel: warning: the draws go after the 1014 made-up draws built "
                           "into the program, which stay before them; to make a file of real "
                           "draws the whole history, import it without --append (it must then "
                           "hold every draw from draw 1)\n");

  // 1996-12-25 is draw 1015 and 1996-12-28 draw 1016, so 1997-01-01 is draw 1017, which cannot
  // follow the stored draw 1014. The line is sound in itself and only fails to join the history:
  // the code is 1, where a date that is no draw day gives 2 in the next test.
  const Finished refused = run({"--import-csv", path("wrong.csv"), "--append", "--dry-run"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find(path("wrong.csv") + ":2: the file starts with draw 1017"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("mirrabel: nothing would be imported from '" + path("wrong.csv") +
                             "': 1 problem\n"),
            std::string::npos)
      << refused.err;
  // Not a file made, changed or touched: the history, the lock, the folders.
  EXPECT_EQ(filesAndTimes(folder_.path()), before);
}

TEST_F(ImportRun, StandardInputIsReadAsAFileIs) {
  ASSERT_EQ(run({"--export-csv", path("draws.csv")}).exitCode, 0);
  // Another layout: tabs between the columns and all six numbers in one cell, split by spaces.
  writeFile(path("added.csv"), "Date\tNumbers\n1996-12-25\t4 9 33 36 39 47\n");
  const Finished added = runReading(path("added.csv"), {"--import-csv", "-", "--append"});
  EXPECT_EQ(added.exitCode, 0) << added.err;
  EXPECT_EQ(added.out,
            "added draws 1015..1015 from standard input; the newest is draw 1015, "
            "Wednesday 1996-12-25\n");

  // A Thursday, between the draw just added and the one due next, so the message can name both
  // neighbours.
  writeFile(path("bad.csv"), "Date,B1,B2,B3,B4,B5,B6\n1996-12-26,1,2,3,4,5,6\n");
  const Finished refused = runReading(path("bad.csv"), {"--import-csv", "-", "--append"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err,
            "standard input:2: Thursday 1996-12-26 is not a draw day; the nearest are draw 1015, "
            "Wednesday 1996-12-25 and draw 1016, Saturday 1996-12-28\n"
            "mirrabel: nothing was imported from standard input: 1 problem\n");

  // The export goes back in through standard input.
  const Finished back = runReading(path("draws.csv"), {"--import-csv", "-"});
  EXPECT_EQ(back.exitCode, 0) << back.err;
  // Without --append the import replaces the whole history, so draw 1015 added above is gone and
  // the shipped bytes are back.
  EXPECT_EQ(fileText(dataFile()), fileText(MIRRABEL_SOURCE_DIR "/history/draw_history.bin"));
}

TEST_F(ImportRun, AHistoryFileWithNumbersOutsideTheirRangeLoadsAndItsExportSaysWhatToCorrect) {
  // Draw 1014 stored as 11 14 15 28 29 52, as an earlier import let in.
  DrawHistory history = shippedDrawHistory();
  // Only the 52 is out of range, by one: the draws from 485 on use 1..51. It is set directly in
  // the history because an import would refuse it.
  fixtures::setDraw(history, 1014, {11, 14, 15, 28, 29, 52});
  const std::vector<std::uint8_t> bytes = serializeDrawHistory(history);
  writeFile(dataFile(), std::string(bytes.begin(), bytes.end()));

  const Finished exported = run({"--export-csv", path("draws.csv")});
  // Loading is more lenient than importing: the export succeeds with a warning, and the same
  // number in a CSV is refused below. This lets the user get the draws out to correct them.
  EXPECT_EQ(exported.exitCode, 0);
  EXPECT_EQ(exported.err,
            "mirrabel: warning: '" + dataFile().string() +
                "' holds numbers above the range the game drew from at their draw: draw 1014 "
                "(52); they stay as stored, and the analyses count only 1..51. To correct them, "
                "export the draws with --export-csv, change those lines and import the file "
                "again\n");
  const Finished refused = run({"--import-csv", path("draws.csv")});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find(path("draws.csv") +
                             ":1015: n6 is 52, but the draws from draw 485 (Wednesday "
                             "1991-11-27) on are drawn from 1..51\n"),
            std::string::npos)
      << refused.err;

  std::string csv = fileText(path("draws.csv"));
  // The search runs from the end, where the newest draw stands, and the line feed limits it to a
  // sixth number. 47 is the shipped value, which is why the file can be compared with the shipped
  // one at the end.
  csv.replace(csv.rfind(",52\n"), 4, ",47\n");
  writeFile(path("draws.csv"), csv);
  const Finished corrected = run({"--import-csv", path("draws.csv")});
  EXPECT_EQ(corrected.exitCode, 0) << corrected.err;
  EXPECT_EQ(corrected.err, "");
  EXPECT_EQ(fileText(dataFile()), fileText(MIRRABEL_SOURCE_DIR "/history/draw_history.bin"));
}

}  // namespace
}  // namespace mirrabel::testing
