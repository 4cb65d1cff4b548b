// The built program's changes of a history file with five backups: a read
// that fails at start, a change whose result is stored already, a folder
// flush that fails once the backups moved, and the folders a save makes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "history/DrawHistory.h"
#include "history/DrawsCsv.h"
#include "history/fixture_history.h"
#include "history/history_copies.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;
using fixtures::blockText;
using fixtures::historyOfCount;

const std::string kMirrabel = MIRRABEL_BINARY;

// Enters a new draw (1 2 3 4 5 6 after the newest) and saves it.
constexpr const char* kNewDrawScript =
    "button 1006\nbutton 1022\nbutton 1020\npick 1\npick 2\npick 3\npick 4\npick 5\npick 6\n"
    "button 1000\n";

class HistoryChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(data_);
    writeCopies();
    writeFile(script_, kNewDrawScript);
  }

  void writeCopies() {
    writeFile(history_, blockText(historyOfCount(300)));
    const std::vector<fs::path> backups = fixtures::copyNamesOf(history_);
    // draws.bin.backup .. .backup.5: 290, 280, 270, 260 and 250 draws.
    for (std::size_t n = 1; n <= 5; ++n) {
      writeFile(backups[n], blockText(historyOfCount(300 - 10 * static_cast<int>(n))));
    }
  }

  // The program, under `before` (strace and its options) when given.
  Finished run(std::vector<std::string> args, std::vector<std::string> before = {}) {
    std::vector<std::string> all = std::move(before);
    all.insert(all.end(), {kMirrabel, "--data", history_.string()});
    all.insert(all.end(), args.begin(), args.end());
    return runToEnd(all, env_, folder_.path());
  }

  TempFolder folder_;
  fs::path data_ = folder_.path() / "data";
  fs::path history_ = data_ / "draws.bin";
  fs::path script_ = folder_.path() / "s.txt";
  fs::path csv_ = folder_.path() / "draws.csv";
  const EnvChanges env_{{"HOME", folder_.path().string()}, {"XDG_DATA_HOME", std::nullopt},
                        {"XDG_RUNTIME_DIR", std::nullopt}, {"DISPLAY", std::nullopt},
                        {"WAYLAND_DISPLAY", std::nullopt}, {"ASAN_OPTIONS", "detect_leaks=0"}};
};

// One read of the history file fails at start (an I/O error): the draws
// shown are the built-in ones, and the save of a new draw must not put them,
// with the new draw, over the user's file, nor retire the oldest backup.
TEST_F(HistoryChanges, AFileTheStartCouldNotReadIsNeverReplaced) {
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  const fixtures::Copies before = fixtures::copiesOf(history_);
  const Finished failed = run({"--script", script_.string()},
                              underStrace({"-o", "/dev/null", "-P", history_.string(), "-e",
                                           "trace=read", "-e", "inject=read:error=EIO:when=1"}));
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("cannot read '" + history_.string() + "': Input/output error"),
            std::string::npos)
      << failed.err;
  EXPECT_NE(failed.err.find(":10: Draw Not Saved: the draw was not saved"), std::string::npos)
      << failed.err;
  EXPECT_EQ(fixtures::copiesOf(history_), before);

  // Read as it should be, the same script saves the draw after draw 300.
  const Finished saved = run({"--script", script_.string()});
  EXPECT_EQ(saved.exitCode, 0) << saved.err;
  const Result<DrawHistory> now = parseDrawHistory(fixtures::fileBytes(history_));
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(now->lastDrawIndex(), 301);
  EXPECT_EQ(fileText(data_ / "draws.bin.backup"), blockText(historyOfCount(300)));
}

// A change whose result is the history stored already writes nothing: no
// backup repeats the history, and the oldest distinct one stays.
TEST_F(HistoryChanges, AChangeWhoseResultIsStoredAlreadyWritesNothing) {
  writeFile(csv_, drawsCsv(historyOfCount(300)));
  writeFile(folder_.path() / "unchanged.txt", "button 1006\nbutton 1020\nbutton 1000\n");
  struct Case {
    const char* what;
    std::string history;
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {"the built-in draws restored over themselves",
       blockText(shippedDrawHistory()),
       {"--restore-built-in"},
       "holds the 1014 built-in draws already; nothing to change\n"},
      {"an import of the draws stored",
       blockText(historyOfCount(300)),
       {"--import-csv", csv_.string()},
       "holds the 300 draws already stored; nothing to change\n"},
      {"the newest draw saved as it was",
       blockText(historyOfCount(300)),
       {"--script", (folder_.path() / "unchanged.txt").string()},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(history_, c.history);
    const fixtures::Copies before = fixtures::copiesOf(history_);
    const Finished changed = run(c.args);
    EXPECT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_TRUE(changed.out.ends_with(c.says)) << changed.out;
    EXPECT_EQ(fixtures::copiesOf(history_), before);
  }
}

// The folder flush after the backups moved on fails: the draws the import
// replaced are the newest backup by then, and the message names that file,
// not the staged name they no longer have. The failing flush is the last
// one of the folder in a first traced run.
TEST_F(HistoryChanges, AFailedFlushAfterTheBackupsMovedNamesWhereTheDrawsAre) {
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  writeFile(csv_, drawsCsv(historyOfCount(320)));
  const std::vector<std::string> traced = underStrace(
      {"-o", (folder_.path() / "trace.txt").string(), "-P", data_.string(), "-e", "trace=fsync"});
  const Finished first = run({"--import-csv", csv_.string()}, traced);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  int flushes = 0;
  std::istringstream lines(fileText(folder_.path() / "trace.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("fsync(") != std::string::npos) ++flushes;
  }
  ASSERT_GE(flushes, 2);
  writeCopies();

  const Finished failed =
      run({"--import-csv", csv_.string()},
          underStrace({"-o", "/dev/null", "-P", data_.string(), "-e", "trace=fsync", "-e",
                       "inject=fsync:error=EIO:when=" + std::to_string(flushes)}));
  EXPECT_EQ(failed.exitCode, 1);
  const std::string backup = (data_ / "draws.bin.backup").string();
  EXPECT_NE(failed.err.find("the draws they replaced moved to '" + backup + "'"), std::string::npos)
      << failed.err;
  EXPECT_NE(failed.err.find("could not be flushed: Input/output error"), std::string::npos)
      << failed.err;
  EXPECT_EQ(failed.err.find(".backup.new"), std::string::npos) << failed.err;
  EXPECT_FALSE(fs::exists(data_ / "draws.bin.backup.new"));
  EXPECT_EQ(fileText(backup), blockText(historyOfCount(300)));
  EXPECT_EQ(fileText(history_), blockText(historyOfCount(320)));
}

// Under umask 000 the per-user folder, and a --data file's folder made by
// its first save, are still readable by their owner only.
TEST_F(HistoryChanges, TheFoldersASaveMakesAreTheOwnersOnlyWhateverTheUmask) {
  writeFile(csv_, drawsCsv(historyOfCount(320)));
  const fs::path perUser = folder_.path() / ".local" / "share" / "mirrabel";
  const fs::path fresh = folder_.path() / "fresh" / "mine.bin";
  const std::string underUmask = "umask 000 && exec \"$@\"";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--import-csv", csv_.string()},
        std::vector<std::string>{"--data", fresh.string(), "--import-csv", csv_.string()}}) {
    std::vector<std::string> all{"sh", "-c", underUmask, "sh", kMirrabel};
    all.insert(all.end(), args.begin(), args.end());
    const Finished imported = runToEnd(all, env_, folder_.path());
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
  }
  for (const fs::path& made : {perUser, fresh.parent_path()}) {
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
  }
}

}  // namespace
}  // namespace mirrabel::testing
