/*
 * Drives the import, restore and export of a draw history in process, through runHistoryChange and
 * runExportCsv, on files in a temporary folder. A test usually puts a history file in place,
 * writes a CSV made from a history of known length, runs a change and compares whole files byte
 * for byte. The runs share one history path, the backups beside it and a lock file, so what an
 * earlier run left decides what the next one must find. Bad input comes back as an error, while a
 * held lock, a full disk or a missing backup comes back as an exit code, and the tests keep the
 * two apart.
 */
#include "cli/Import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "analysis/DrawDateCheck.h"
#include "app/SingleInstance.h"
#include "app/scoped_env.h"
#include "cli/Exports.h"
#include "file_contents.h"
#include "history/Calendar.h"
#include "history/DrawHistory.h"
#include "history/DrawsCsv.h"
#include "history/DrawsImport.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"
#include "result_text.h"
#include "small_file_system.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;
using fixtures::errorText;
using fixtures::fileText;
using fixtures::namesIn;

// The stream is a temporary, so it is flushed and closed at the semicolon and a following import
// reads the whole text. No folder is made here: the parent must exist.
void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Makes a serialized block comparable with the string that fileText returns.
std::string bytesText(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Also what a backup must hold when there was no valid history file to keep.
std::string shippedBlock() {
  return bytesText(serializeDrawHistory(shippedDrawHistory()));
}

// `count` draws: the shipped ones, then draws of their own.
DrawHistory historyOfCount(DrawIndex count) {
  // Works on a copy. With a count below 1014, such as 1010, the resize cuts the newest draws off
  // and the loop adds nothing; above 1014 it makes room that the loop fills.
  std::vector<Draw> archive = shippedDrawHistory().archive;
  archive.resize(static_cast<std::size_t>(count));
  for (DrawIndex n = 1015; n <= count; ++n) {
    // Draw 1015 gives k = 15 and the numbers 16 18 20 22 24 26; draw 1020 gives k = 20 and 21 23
    // 25 27 29 31. With k in 0..39 the numbers ascend and never pass 50, and neighbouring draws
    // differ, so a misplaced row shows.
    const auto k = static_cast<Number>(n % 40);
    archive[static_cast<std::size_t>(n - 1)] =
        Draw{static_cast<Number>(k + 1), static_cast<Number>(k + 3), static_cast<Number>(k + 5),
             static_cast<Number>(k + 7), static_cast<Number>(k + 9), static_cast<Number>(k + 11)};
  }
  // The kept bytes of the built-in history go along, so that this block can equal, byte for byte,
  // the one an import writes.
  return historyOfArchive(std::move(archive), shippedDrawHistory().keptBytes);
}

// Members are built in the order they are declared: runtime_ and history_ take their paths from
// folder_, and backup_ takes its own from history_. A test that assigns history_ must therefore
// derive backup_ again.
class ImportTest : public ::testing::Test {
 protected:
  Options options(Options::Action action, const std::string& path = {}, bool append = false) {
    Options o;
    o.action = action;
    o.actionPath = path;
    o.append = append;
    o.dataFile = history_.string();
    return o;
  }
  // The run's exit code, as main gives it, or its error; what it said on
  // standard error is in err_.
  Result<int> exitCodeOf(const Options& given) {
    ::testing::internal::CaptureStderr();
    // An error is passed on as it is, Done becomes 0 and any other outcome kExitPartlyFailed.
    // Tests that expect a code use value_or(-1), so an unexpected error shows as -1, which is
    // neither code.
    const Result<RunOutcome> run = runHistoryChange(given);
    // Ended before the early return, since a capture left open would swallow later output. The
    // next run replaces err_, so a test must look at it first.
    err_ = ::testing::internal::GetCapturedStderr();
    if (!run) return run.error();
    return *run == RunOutcome::Done ? 0 : kExitPartlyFailed;
  }
  Result<int> import(const fs::path& csv, bool append = false) {
    return exitCodeOf(options(Options::Action::ImportCsv, csv.string(), append));
  }
  Result<int> restore() { return exitCodeOf(options(Options::Action::RestoreBackup)); }

  std::string err_;

  fixtures::TempFolder folder_;
  testing::ScopedEnv runtime_{"XDG_RUNTIME_DIR", folder_.path().string()};
  fs::path history_ = folder_.path() / "data" / "draw_history.bin";
  fs::path backup_ = historyBackupOf(history_);
};

TEST_F(ImportTest, TheShippedDrawsGoThroughExportAndImportByteForByte) {
  // The text the export writes; an export of a named history file that is
  // not there yet is refused, so the text is made here.
  const fs::path csv = folder_.path() / "draws.csv";
  writeText(csv, drawsCsv(shippedDrawHistory()));
  // Neither the history file nor its folder exists yet, so the import has to make both.
  const Result<int> imported = import(csv);
  ASSERT_TRUE(imported) << imported.error().message();
  EXPECT_EQ(*imported, 0);
  // The file in the source tree is the reference: going out to text and back may not change a
  // byte.
  EXPECT_EQ(fileText(history_),
            fileText(fs::path(MIRRABEL_SOURCE_DIR) / "history" / "draw_history.bin"));
  // No file was there: the backup holds the built-in draws it stood for.
  EXPECT_EQ(fileText(backup_), shippedBlock());
  // Masked to the permission bits, so equality means that group and others get nothing.
  EXPECT_EQ(fs::status(history_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // And out again the same.
  const fs::path again = folder_.path() / "again.csv";
  // errorText is empty on success. The history file exists by now, so the export itself can write
  // the text.
  ASSERT_EQ(errorText(runExportCsv(options(Options::Action::ExportCsv, again.string()))), "");
  EXPECT_EQ(fileText(again), fileText(csv));
}

TEST_F(ImportTest, RestoreUndoesAnImportAndASecondRestoreRedoesIt) {
  ASSERT_EQ(errorText(saveHistoryFile(history_, shippedDrawHistory())), "");
  const std::string before = fileText(history_);
  const fs::path csv = folder_.path() / "more.csv";
  writeText(csv, drawsCsv(historyOfCount(1020)));
  ASSERT_EQ(import(csv).value_or(-1), 0);
  const std::string after = fileText(history_);
  EXPECT_EQ(after, bytesText(serializeDrawHistory(historyOfCount(1020))));
  EXPECT_EQ(fileText(backup_), before);

  // A restore swaps the two files instead of copying one over the other: the 1014 draws come back
  // and the 1020 become the backup, ready for the second restore.
  ASSERT_EQ(restore().value_or(-1), 0);
  EXPECT_EQ(fileText(history_), before);
  EXPECT_EQ(fileText(backup_), after);
  ASSERT_EQ(restore().value_or(-1), 0);
  EXPECT_EQ(fileText(history_), after);
  // No numbered backup and no temporary file: swapping adds nothing to the folder.
  EXPECT_EQ(namesIn(history_.parent_path()),
            (std::set<std::string>{"draw_history.bin", "draw_history.bin.backup",
                                   "draw_history.bin.lock"}));
}

TEST_F(ImportTest, AppendWithAndWithoutOverlap) {
  ASSERT_EQ(errorText(saveHistoryFile(history_, shippedDrawHistory())), "");
  const std::string csv = drawsCsv(historyOfCount(1020));
  // The newline in the search keeps 1018 from matching inside another row; the + 1 steps past it,
  // so the cut falls between two whole rows.
  const std::size_t draw1018 = csv.find("\n1018,") + 1;
  const fs::path overlap = folder_.path() / "overlap.csv";
  writeText(overlap, csv.substr(0, draw1018));  // draws 1..1017
  const fs::path newOnly = folder_.path() / "new.csv";
  // The second half has lost the header, so it gets one of its own.
  writeText(newOnly, "draw,weekday,date,n1,n2,n3,n4,n5,n6\n" + csv.substr(draw1018));

  // Draws 1..1014 of the file agree with those in place, and only 1015..1017 are added.
  ASSERT_EQ(import(overlap, true).value_or(-1), 0);
  EXPECT_EQ(fileText(history_), bytesText(serializeDrawHistory(historyOfCount(1017))));
  ASSERT_EQ(import(newOnly, true).value_or(-1), 0);
  EXPECT_EQ(fileText(history_), bytesText(serializeDrawHistory(historyOfCount(1020))));
  EXPECT_EQ(fileText(backup_), bytesText(serializeDrawHistory(historyOfCount(1017))));

  // Again: nothing is new, nothing is written.
  const auto written = fs::last_write_time(history_);
  ASSERT_EQ(import(newOnly, true).value_or(-1), 0);
  EXPECT_EQ(fs::last_write_time(history_), written);
  // Had the file been written again, the backup would now hold 1020 draws.
  EXPECT_EQ(fileText(backup_), bytesText(serializeDrawHistory(historyOfCount(1017))));
}

TEST_F(ImportTest, AResultsPageFileIsAppendedAndWhatWasNotReadOrMayBeWrongIsSaid) {
  // No history file yet: the draws go after the made-up ones built in.
  const fs::path csv = folder_.path() / "results.csv";
  // Unlike the program's own text: semicolons, dotted dates, the newest draw first, numbers out of
  // order and a column that no draw has a place for.
  writeText(csv,
            "Draw;Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6;Bonus\n"
            "1016;28.12.1996;6;5;4;3;2;1;9\n"
            "1015;25.12.1996;1;2;3;4;5;7;9\n");
  ::testing::internal::CaptureStdout();
  const Result<int> imported = import(csv, true);
  ::testing::internal::GetCapturedStdout();
  const std::string said = err_;
  ASSERT_EQ(imported.value_or(-1), 0) << said;
  EXPECT_NE(said.find("mirrabel: " + csv.string() + ": columns not read: 'Bonus'\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("mirrabel: warning: the draws go after the 1014 made-up draws"),
            std::string::npos)
      << said;
  const Result<std::optional<DrawHistory>> stored = loadHistoryFile(history_);
  // Both the result and the optional inside it must hold a value before the history is read below.
  ASSERT_TRUE(stored && stored->has_value());
  EXPECT_EQ((*stored)->lastDrawIndex(), 1016);
  // Row 1015 stood below 1016 in the file, so the draw number decides the place, not the order of
  // the rows.
  EXPECT_EQ((*stored)->draw(1015), (Draw{1, 2, 3, 4, 5, 7}));
}

TEST_F(ImportTest, DrawsDatedBeyondTheNextDrawAreImportedWithAWarning) {
  ASSERT_EQ(errorText(saveHistoryFile(history_, historyOfCount(1020))), "");
  // Three draws past the first draw day from today on.
  const DrawIndex last = firstDrawFrom(localToday()) + 3;
  const fs::path csv = folder_.path() / "future.csv";
  writeText(csv, drawsCsv(historyOfCount(last)));
  ::testing::internal::CaptureStdout();
  const Result<int> imported = import(csv);
  ::testing::internal::GetCapturedStdout();
  const std::string said = err_;
  ASSERT_EQ(imported.value_or(-1), 0) << said;
  // A backward search from position 0 can match only at the start, so the warning must come first.
  EXPECT_EQ(said.rfind("mirrabel: warning: draws ", 0), 0u) << said;
  EXPECT_NE(said.find(".." + std::to_string(last) + ", up to "), std::string::npos) << said;
  EXPECT_NE(said.find("lie beyond the next draw after today"), std::string::npos) << said;
  EXPECT_EQ(said.find("made-up"), std::string::npos) << "not an append" << said;
}

TEST_F(ImportTest, ARefusedFileWritesNothing) {
  ASSERT_EQ(errorText(saveHistoryFile(history_, shippedDrawHistory())), "");
  const std::string before = fileText(history_);
  std::string csv = drawsCsv(historyOfCount(1020));
  const std::size_t draw1016 = csv.find("\n1016,") + 1;
  // Puts a copy of the row of draw 1016, newline included, in front of that row. The draw now
  // appears twice and the rest is valid, which makes exactly one problem.
  csv.insert(draw1016, csv.substr(draw1016, csv.find('\n', draw1016) + 1 - draw1016));
  const fs::path bad = folder_.path() / "bad.csv";
  writeText(bad, csv);
  EXPECT_EQ(errorText(import(bad)), "nothing was imported from '" + bad.string() + "': 1 problem");
  // Appending is refused in the same words: one bad row keeps the good ones out as well.
  EXPECT_EQ(errorText(import(bad, true)),
            "nothing was imported from '" + bad.string() + "': 1 problem");
  EXPECT_EQ(fileText(history_), before);
  // Only the lock file has joined the history: a refused file does not cause a backup.
  EXPECT_EQ(namesIn(history_.parent_path()),
            (std::set<std::string>{"draw_history.bin", "draw_history.bin.lock"}));

  EXPECT_EQ(errorText(import(folder_.path())),
            "cannot read '" + folder_.path().string() + "': it is a folder");
  EXPECT_EQ(
      errorText(import(folder_.path() / "absent.csv")),
      "cannot read '" + (folder_.path() / "absent.csv").string() + "': No such file or directory");
  // A restore without a backup is a restore that failed, not bad usage.
  EXPECT_EQ(restore().value_or(-1), kExitPartlyFailed);
  EXPECT_EQ(err_, "mirrabel: there is no backup '" + backup_.string() + "' to restore\n");
  EXPECT_EQ(fileText(history_), before);
}

TEST_F(ImportTest, ARefusedFileLeavesEvenABrokenHistoryFileWhereItIs) {
  ASSERT_EQ(errorText(saveHistoryFile(history_, shippedDrawHistory())), "");
  std::string broken = fileText(history_);
  // One changed byte at the front is enough to make the block invalid as a history.
  broken[0] = 0;
  writeText(history_, broken);
  const fs::path bad = folder_.path() / "bad.csv";
  // 1986-10-18 was a Saturday, so the weekday contradicts the date and the row is refused.
  writeText(bad, "draw,weekday,date,n1,n2,n3,n4,n5,n6\n1,Sunday,1986-10-18,1,2,3,4,5,6\n");
  EXPECT_FALSE(import(bad));
  EXPECT_EQ(namesIn(history_.parent_path()),
            (std::set<std::string>{"draw_history.bin", "draw_history.bin.lock"}));
  EXPECT_EQ(fileText(history_), broken);

  // An accepted file keeps the broken one aside, as a start would, and says so.
  const fs::path good = folder_.path() / "good.csv";
  writeText(good, drawsCsv(historyOfCount(1020)));
  ASSERT_EQ(import(good).value_or(-1), 0);
  EXPECT_NE(err_.find("it was kept as 'draw_history.bin.broken-"), std::string::npos) << err_;
  EXPECT_EQ(fileText(history_), bytesText(serializeDrawHistory(historyOfCount(1020))));
  // The broken file is no state to go back to, so the backup holds the built-in draws, as it does
  // when no file was there.
  EXPECT_EQ(fileText(backup_), shippedBlock());
}

TEST_F(ImportTest, AFileOfAMillionLinesIsRefusedUnread) {
  const fs::path huge = folder_.path() / "huge.csv";
  {
    // The inner scope closes the stream, so the whole file is on disk before the import looks at
    // it.
    std::ofstream out(huge, std::ios::binary);
    out << "draw,weekday,date,n1,n2,n3,n4,n5,n6\n";
    // A row has 38 bytes and the header 36, so the file comes to 999,999 * 38 + 36 = 37,999,998
    // bytes, more than twice the limit of 16,777,216. The rows all repeat draw 1 and would be
    // problems if read; the message speaks of the size alone.
    for (int line = 2; line <= 1'000'000; ++line) out << "1,Saturday,1986-10-18,4,9,33,36,39,47\n";
  }
  EXPECT_EQ(errorText(import(huge)),
            "'" + huge.string() +
                "' is larger than 16 MiB, more than any file of draws; nothing was imported");
  EXPECT_FALSE(fs::exists(history_));
}

TEST_F(ImportTest, AnotherInstanceKeepsTheHistoryFileUntouched) {
  ASSERT_EQ(errorText(saveHistoryFile(history_, shippedDrawHistory())), "");
  const std::string before = fileText(history_);
  const Result<fs::path> lockFile = instanceLockPath(history_);
  ASSERT_TRUE(lockFile);
  // held lives to the end of the test, so the lock is taken while both runs below try for it. That
  // it belongs to this same process must not let them through.
  Result<std::optional<InstanceLock>> held = acquireInstanceLock(*lockFile);
  ASSERT_TRUE(held && held->has_value());

  const fs::path csv = folder_.path() / "more.csv";
  writeText(csv, drawsCsv(historyOfCount(1020)));
  EXPECT_EQ(import(csv).value_or(-1), kExitPartlyFailed);
  EXPECT_EQ(restore().value_or(-1), kExitPartlyFailed);
  EXPECT_EQ(fileText(history_), before);
  EXPECT_FALSE(fs::exists(backup_));
}

TEST_F(ImportTest, ADiskThatFillsHalfWayLeavesTheOldFileAndItsBackupWhole) {
  // 7338 bytes of history and 7332 of backup take four of the five pages;
  // 30,000 draws need 44 more.
  fixtures::SmallFileSystem disk(history_.parent_path(), "size=20k");
  // Where such a file system cannot be set up, the test is skipped instead of failing.
  if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
  ASSERT_EQ(errorText(saveHistoryFile(history_, shippedDrawHistory())), "");
  // One draw fewer than the history, so a mix-up of the two files would show.
  ASSERT_EQ(errorText(saveHistoryFile(backup_, historyOfCount(1013))), "");
  const std::string before = fileText(history_);
  const std::string backupBefore = fileText(backup_);
  // The CSV lies outside the small file system and takes no room there, so it is the import's own
  // write that fails.
  const fs::path csv = folder_.path() / "large.csv";
  writeText(csv, drawsCsv(historyOfCount(30'000)));

  // A write that fails is a failure of the run (1), not bad input (2).
  EXPECT_EQ(import(csv).value_or(-1), kExitPartlyFailed);
  EXPECT_NE(err_.find("No space left on device"), std::string::npos) << err_;
  EXPECT_TRUE(err_.ends_with("; nothing was imported\n")) << err_;
  EXPECT_EQ(fileText(history_), before);
  EXPECT_EQ(fileText(backup_), backupBefore);
  EXPECT_EQ(namesIn(history_.parent_path()),
            (std::set<std::string>{"draw_history.bin", "draw_history.bin.backup",
                                   "draw_history.bin.lock"}));
}

TEST_F(ImportTest, FiveBackupsStepBackAndTheOldestGivesWay) {
  ASSERT_EQ(errorText(saveHistoryFile(history_, historyOfCount(1014))), "");
  const fs::path csv = folder_.path() / "draws.csv";
  // Each import keeps the file it replaces. The first puts 1014 into the backup, the fifth leaves
  // 1018 .. 1014 there, and the sixth brings in 1019 and pushes 1014 out.
  for (DrawIndex count = 1015; count <= 1020; ++count) {
    writeText(csv, drawsCsv(historyOfCount(count)));
    ASSERT_EQ(import(csv).value_or(-1), 0) << err_;
  }
  // 1020 in use; 1019 .. 1015 kept, newest first; 1014 gave way.
  const std::vector<fs::path> backups = historyBackupsOf(history_);
  ASSERT_EQ(backups.size(), 5u);
  for (std::size_t i = 0; i < backups.size(); ++i) {
    EXPECT_EQ(fileText(backups[i]),
              bytesText(serializeDrawHistory(historyOfCount(1019 - static_cast<int>(i)))))
        << backups[i];
  }
  // The newest backup has no number, so the one at index i > 0 carries i + 1.
  EXPECT_EQ(backups[1].filename(), "draw_history.bin.backup.2");
  EXPECT_EQ(backups[4].filename(), "draw_history.bin.backup.5");

  // The built-in draws come back; what they replace is the newest backup.
  ASSERT_EQ(exitCodeOf(options(Options::Action::RestoreBuiltIn)).value_or(-1), 0);
  EXPECT_EQ(fileText(history_), shippedBlock());
  EXPECT_EQ(fileText(backups[0]), bytesText(serializeDrawHistory(historyOfCount(1020))));
  // Everything has moved one step back: 1016 is now the oldest and 1015 has given way.
  EXPECT_EQ(fileText(backups[4]), bytesText(serializeDrawHistory(historyOfCount(1016))));
}

TEST_F(ImportTest, AHistoryFileNameAtTheLengthLimitKeepsItsBackups) {
  // 255 bytes: ".backup", ".backup.2" and the staged name are all shortened alike.
  history_ = folder_.path() / "data" / std::string(250, 'h');
  // The fixture derived backup_ from the old name.
  backup_ = historyBackupOf(history_);
  const fs::path csv = folder_.path() / "draws.csv";
  for (DrawIndex count : {1015, 1016, 1017}) {
    writeText(csv, drawsCsv(historyOfCount(count)));
    ASSERT_EQ(import(csv).value_or(-1), 0) << err_;
  }
  EXPECT_LE(backup_.filename().string().size(), 255u);
  EXPECT_EQ(fileText(backup_), bytesText(serializeDrawHistory(historyOfCount(1016))));
  // The three imports kept the built-in draws, then 1015, then 1016. The shortened names must stay
  // distinct, or a later backup would have overwritten an earlier one.
  EXPECT_EQ(fileText(historyBackupsOf(history_)[2]), shippedBlock());
  ASSERT_EQ(restore().value_or(-1), 0) << err_;
  EXPECT_EQ(fileText(history_), bytesText(serializeDrawHistory(historyOfCount(1016))));
}

TEST_F(ImportTest, TheLockMessageNamesWhatHoldsIt) {
  const fs::path csv = folder_.path() / "draws.csv";
  writeText(csv, drawsCsv(historyOfCount(1015)));
  struct Case {
    LockHolder holder;
    std::string says;
  };
  // The test takes the lock itself, so the messages must name its own process.
  const std::string pid = std::to_string(::getpid());
  const Case cases[] = {
      {LockHolder::Window, "the analyzer's window (process " + pid + ") is working on '" +
                               history_.string() + "'; close it first (nothing was written)"},
      {LockHolder::Script, "a script (process " + pid + ") is working on '" + history_.string() +
                               "'; try again once it has ended (nothing was written)"},
      {LockHolder::Import, "an import (process " + pid + ") is working on '" + history_.string() +
                               "'; try again once it has ended (nothing was written)"},
  };
  // The lock file lies beside the history file, and nothing has made that folder yet.
  fs::create_directories(history_.parent_path());
  for (const Case& c : cases) {
    // Released at the end of the round, which lets the next one take the lock as a different
    // holder.
    Result<std::optional<InstanceLock>> held =
        acquireInstanceLock(instanceLockPath(history_), c.holder);
    ASSERT_TRUE(held && held->has_value());
    EXPECT_EQ(import(csv).value_or(-1), kExitPartlyFailed);
    EXPECT_EQ(err_, "mirrabel: " + c.says + "\n");
  }
  EXPECT_FALSE(fs::exists(history_));
}

TEST_F(ImportTest, AnImportStartClearsWhatKilledWritesLeft) {
  ASSERT_EQ(errorText(saveHistoryFile(history_, shippedDrawHistory())), "");
  const fs::path data = history_.parent_path();
  for (const char* name : {"draw_history.bin.tmp-AbC123", "draw_history.bin.backup.tmp-Qw3rt9",
                           "draw_history.bin.backup.new.tmp-9xYz0Q"}) {
    writeText(data / name, "half a block");
  }
  // A staged backup that a killed save had not yet moved on.
  writeText(stagedBackupOf(history_), bytesText(serializeDrawHistory(historyOfCount(1010))));
  const fs::path csv = folder_.path() / "draws.csv";
  writeText(csv, drawsCsv(historyOfCount(1015)));
  ASSERT_EQ(import(csv).value_or(-1), 0) << err_;
  EXPECT_EQ(namesIn(data),
            (std::set<std::string>{"draw_history.bin", "draw_history.bin.backup",
                                   "draw_history.bin.backup.2", "draw_history.bin.lock"}));
  EXPECT_EQ(fileText(historyBackupsOf(history_)[1]),
            bytesText(serializeDrawHistory(historyOfCount(1010))));
}

TEST_F(ImportTest, MessagesShowUnprintableBytesInNamesEscaped) {
  // Printed raw, the newline would break a message in two and the escape byte would begin a
  // terminal sequence.
  const fs::path csv = folder_.path() / "new\nline\x1b[2J.csv";
  writeText(csv, "draw,weekday,date,n1,n2,n3,n4,n5,n6\n1,Sunday,1986-10-18,1,2,3,4,5,6\n");
  EXPECT_EQ(errorText(import(csv)), "nothing was imported from '" + folder_.path().string() +
                                        "/new\\x0aline\\x1b[2J.csv': 1 problem");
  EXPECT_TRUE(err_.starts_with(folder_.path().string() + "/new\\x0aline\\x1b[2J.csv:2: ")) << err_;
  EXPECT_EQ(err_.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace mirrabel
