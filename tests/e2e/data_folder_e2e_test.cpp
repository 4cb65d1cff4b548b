// The built program beside files it did not make: links planted at the
// lock's or the staged copy's name, a lock its user cannot open, another
// path to the data folder, and a --data folder that does not exist yet.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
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

const std::string kMirrabel = MIRRABEL_BINARY;

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(data_);
    writeFile(history_, blockText(fixtures::historyOfCount(300)));
    writeFile(backup_, blockText(fixtures::historyOfCount(250)));
    writeFile(csv_, drawsCsv(fixtures::historyOfCount(320)));
    writeFile(script_, "key Tab\n");
  }

  Finished run(std::vector<std::string> args, std::vector<std::string> before = {}) {
    std::vector<std::string> all = std::move(before);
    all.insert(all.end(), {kMirrabel, "--data", history_.string()});
    all.insert(all.end(), args.begin(), args.end());
    return runToEnd(all, env_, folder_.path());
  }

  // A lock the super-user left (0600), and everything else handed to the
  // user "nobody", who may run a copy of the program.
  fs::path leaveRootsLock() {
    const fs::path lock = history_.string() + ".lock";
    writeFile(lock, "");
    EXPECT_EQ(::chmod(lock.c_str(), 0600), 0);
    fs::copy_file(kMirrabel, program_, fs::copy_options::overwrite_existing);
    for (const fs::path& path :
         {folder_.path(), data_, history_, backup_, csv_, script_, program_}) {
      EXPECT_EQ(::chown(path.c_str(), 65534, 65534), 0) << path;
    }
    EXPECT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
    return lock;
  }
  // The program as "nobody" on the test's history file.
  std::vector<std::string> asNobody() const {
    return {"setpriv",         "--reuid=65534", "--regid=65534",  "--clear-groups",
            program_.string(), "--data",        history_.string()};
  }

  TempFolder folder_;
  fs::path program_ = folder_.path() / "mirrabel";
  fs::path data_ = folder_.path() / "data";
  fs::path history_ = data_ / "draws.bin";
  fs::path backup_ = data_ / "draws.bin.backup";
  fs::path csv_ = folder_.path() / "draws.csv";
  fs::path script_ = folder_.path() / "s.txt";
  fs::path victim_ = folder_.path() / "victim.txt";
  const EnvChanges env_{{"HOME", folder_.path().string()},
                        {"XDG_RUNTIME_DIR", std::nullopt},
                        {"DISPLAY", std::nullopt},
                        {"WAYLAND_DISPLAY", std::nullopt}};
};

// A link at the lock's name would have every run open its target read and
// write; a link at the staged copy's name would have its target moved aside
// by the next start. Neither is followed: a change stops and names the link,
// a run that only reads goes on with one line, and the target stays whole.
TEST_F(DataFolder, ALinkPlantedBesideTheHistoryIsNamedAndNeverFollowed) {
  struct Case {
    const char* name;
    std::string says;
  };
  const Case cases[] = {
      {"draws.bin.lock", "cannot use the lock '" + history_.string() +
                             ".lock': it is a symbolic link, which the program does not follow; "
                             "remove it"},
      {"draws.bin.backup.new", "'" + history_.string() +
                                   ".backup.new' is a symbolic link, which the program does not "
                                   "follow; remove it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"draws.bin.lock", "draws.bin.backup.new"}) fs::remove(data_ / name);
    writeFile(victim_, "the user's own words");
    fs::create_symlink(victim_, data_ / c.name);
    const fixtures::Copies before = fixtures::copiesOf(history_);

    const Finished imported = run({"--import-csv", csv_.string()});
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_NE(imported.err.find(c.says), std::string::npos) << imported.err;
    const Finished scripted = run({"--script", script_.string()});
    EXPECT_EQ(scripted.exitCode, 0) << scripted.err;
    EXPECT_NE(scripted.err.find(c.says), std::string::npos) << scripted.err;
    EXPECT_EQ(run({"--restore-backup"}).exitCode, 1);

    EXPECT_EQ(fileText(victim_), "the user's own words");
    EXPECT_TRUE(fs::is_symlink(data_ / c.name));
    EXPECT_EQ(fixtures::copiesOf(history_), before);
  }
  // A link that leads nowhere is not made to lead somewhere.
  fs::remove(data_ / "draws.bin.backup.new");
  fs::remove(data_ / "draws.bin.lock");
  fs::create_symlink(folder_.path() / "made.txt", data_ / "draws.bin.lock");
  EXPECT_EQ(run({"--import-csv", csv_.string()}).exitCode, 1);
  EXPECT_FALSE(fs::exists(folder_.path() / "made.txt"));
}

// --list-backups looks at each name beside the history without following
// it: a link (to a history elsewhere), a pipe and a folder are named as
// refused, a file that is no history says what is wrong in a user's words,
// and a read that fails makes the run fail.
TEST_F(DataFolder, ListingTheBackupsFollowsNoLinkAndSaysWhatIsWrongInPlainWords) {
  writeFile(folder_.path() / "elsewhere.bin", blockText(fixtures::historyOfCount(280)));
  fs::create_symlink(folder_.path() / "elsewhere.bin", data_ / "draws.bin.backup.2");
  ASSERT_EQ(::mkfifo((data_ / "draws.bin.backup.3").c_str(), 0600), 0);
  fs::create_directory(data_ / "draws.bin.backup.4");
  writeFile(data_ / "draws.bin.backup.5", "my notes\n");
  const std::string d = data_.string();
  const std::string listing =
      "in use '" + history_.string() + "': 300 draws, the newest draw 300, [^\n]+\n" +
      "backup 1 '" + d + "/draws.bin.backup': 250 draws, the newest draw 250, [^\n]+\n" +
      "backup 2 '" + d +
      "/draws.bin.backup.2': refused: it is a symbolic link, which the program does not "
      "follow; remove it\n" +
      "backup 3 '" + d +
      "/draws.bin.backup.3': refused: it is not a regular file; the program uses only regular "
      "files there\n" +
      "backup 4 '" + d +
      "/draws.bin.backup.4': refused: it is a folder, not a file of the program\n" + "backup 5 '" +
      d +
      "/draws.bin.backup.5': not a history file the program can use: it is not the size of a "
      "draw history \\(cut short, grown, or another kind of file\\)\n";
  const Finished listed = run({"--list-backups"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_TRUE(std::regex_match(listed.out, std::regex(listing))) << listed.out;
  EXPECT_EQ(fileText(folder_.path() / "elsewhere.bin"), blockText(fixtures::historyOfCount(280)));

  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  const Finished failed =
      run({"--list-backups"}, underStrace({"-o", "/dev/null", "-P", backup_.string(), "-e",
                                           "trace=read", "-e", "inject=read:error=EIO:when=1"}));
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(
      failed.out.find("backup 1 '" + backup_.string() + "': cannot read it: Input/output error\n"),
      std::string::npos)
      << failed.out;
}

// A lock left by the super-user that its user cannot open: every change of
// that user stops (three imports at once would otherwise race each other),
// naming the lock and its owner; a run that only reads goes on with one line
// and saves nothing.
TEST_F(DataFolder, ALockTheUserCannotOpenStopsEveryChange) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the super-user to leave a lock behind";
  const fs::path lock = leaveRootsLock();
  const fixtures::Copies before = fixtures::copiesOf(history_);
  auto runAsNobody = [&](std::vector<std::string> args) {
    std::vector<std::string> all = asNobody();
    all.insert(all.end(), args.begin(), args.end());
    return runToEnd(all, env_, folder_.path());
  };
  const std::string says =
      "cannot open the lock '" + lock.string() + "' (it belongs to root): Permission denied";

  const Finished imported = runAsNobody({"--import-csv", csv_.string()});
  EXPECT_EQ(imported.exitCode, 1);
  EXPECT_EQ(imported.err, "mirrabel: " + says + "; nothing was written\n");
  EXPECT_EQ(runAsNobody({"--restore-built-in"}).exitCode, 1);

  const Finished reading = runAsNobody({"--script", script_.string()});
  EXPECT_EQ(reading.exitCode, 0);
  EXPECT_EQ(reading.err, "mirrabel: " + says + "; the draws are shown, but no draw can be saved\n");
  // A save: refused, as a failed line.
  writeFile(script_, "button 1006\nbutton 1020\nbutton 1000\n");
  ASSERT_EQ(::chown(script_.c_str(), 65534, 65534), 0);
  const Finished saving = runAsNobody({"--script", script_.string()});
  EXPECT_EQ(saving.exitCode, 1);
  EXPECT_NE(saving.err.find("Draw Not Saved: the draw was not saved: " + says), std::string::npos)
      << saving.err;
  EXPECT_EQ(fixtures::copiesOf(history_), before);
}

// Three imports at once against that lock: with no lock to keep them apart
// one would read the history while another replaced it, and its own result
// would then push out a copy nobody kept. None of them goes ahead, round
// after round, and the history and its backup stay as they were.
TEST_F(DataFolder, ThreeImportsAtOnceWithALockTheUserCannotOpenLoseNoHistory) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the super-user to leave a lock behind";
  const fs::path lock = leaveRootsLock();
  std::vector<fs::path> imports;
  for (const int count : {320, 330, 340}) {
    imports.push_back(folder_.path() / ("draws-" + std::to_string(count) + ".csv"));
    writeFile(imports.back(), drawsCsv(fixtures::historyOfCount(count)));
  }
  const fixtures::Copies before = fixtures::copiesOf(history_);
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::unique_ptr<ChildProcess>> running;
    for (const fs::path& csv : imports) {
      std::vector<std::string> args = asNobody();
      args.insert(args.end(), {"--import-csv", csv.string()});
      running.push_back(std::make_unique<ChildProcess>(args, env_, folder_.path()));
    }
    for (const std::unique_ptr<ChildProcess>& child : running) {
      EXPECT_EQ(child->wait(std::chrono::seconds(20)), 1) << child->err();
      EXPECT_NE(child->err().find("cannot open the lock"), std::string::npos) << child->err();
    }
    ASSERT_EQ(fixtures::copiesOf(history_), before);
  }
  EXPECT_EQ(fileText(lock), "");
}

// An output named as a backup or the staged copy through another path to
// the data folder (a bind mount) is refused, also before that name exists.
TEST_F(DataFolder, AnOutputThroughABindMountOfTheDataFolderIsRefused) {
  const fs::path other = folder_.path() / "other";
  fs::create_directory(other);
  const std::string outputs = other.string() + "/draws.bin.backup.3 " + other.string() +
                              "/draws.bin.backup.new " + other.string() + "/draws.bin";
  const Finished mounted =
      runToEnd({"unshare", "-m", "sh", "-c",
                "mount --bind \"$0\" \"$1\" || exit 77; for out in $2; do \"$3\" --data \"$4\" "
                "--export-csv \"$out\"; echo \"exit $?\"; done",
                data_.string(), other.string(), outputs, kMirrabel, history_.string()},
               env_, folder_.path());
  if (mounted.exitCode == 77) GTEST_SKIP() << "no bind mount here: " << mounted.err;
  EXPECT_EQ(mounted.out, "exit 2\nexit 2\nexit 2\n") << mounted.err;
  EXPECT_NE(mounted.err.find("/other/draws.bin.backup.3': it is a backup of the history file"),
            std::string::npos)
      << mounted.err;
  EXPECT_FALSE(fs::exists(data_ / "draws.bin.backup.3"));
  EXPECT_FALSE(fs::exists(data_ / "draws.bin.backup.new"));
  EXPECT_EQ(fileText(history_), blockText(fixtures::historyOfCount(300)));
}

// A --data file whose folder does not exist: a run that saves nothing makes
// nothing on disk, not even the lock; the first save makes the folder.
TEST_F(DataFolder, ARunOnANewFolderThatSavesNothingMakesNothing) {
  const fs::path fresh = folder_.path() / "fresh" / "mine.bin";
  writeFile(script_, "state " + (folder_.path() / "state.json").string() + "\n");
  const Finished reading = runToEnd(
      {kMirrabel, "--data", fresh.string(), "--script", script_.string()}, env_, folder_.path());
  EXPECT_EQ(reading.exitCode, 0) << reading.err;
  EXPECT_FALSE(fs::exists(fresh.parent_path()));
  EXPECT_TRUE(fs::exists(folder_.path() / "state.json"));

  // An import that is refused makes nothing either; one that goes through
  // makes the folder, the file and the lock, and says so.
  writeFile(folder_.path() / "bad.csv", "draw,weekday,date,n1,n2,n3,n4,n5,n6\n1,x\n");
  EXPECT_EQ(runToEnd({kMirrabel, "--data", fresh.string(), "--import-csv",
                      (folder_.path() / "bad.csv").string()},
                     env_, folder_.path())
                .exitCode,
            2);
  EXPECT_FALSE(fs::exists(fresh.parent_path()));
  const Finished imported = runToEnd(
      {kMirrabel, "--data", fresh.string(), "--import-csv", csv_.string()}, env_, folder_.path());
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.err,
            "mirrabel: '" + fresh.string() + "' did not exist yet; the import made it\n");
  EXPECT_EQ(fixtures::namesIn(fresh.parent_path()),
            (std::set<std::string>{"mine.bin", "mine.bin.backup", "mine.bin.lock"}));
}

}  // namespace
}  // namespace mirrabel::testing
