// The files beside the history (its backups and staged copy): never
// followed, moved or removed when they are not the program's own regular
// files; kept distinct; settled without losing or duplicating a copy.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "file_contents.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"
#include "history/HistoryRestore.h"
#include "history/fault_plan.h"
#include "history/fixture_history.h"
#include "history/history_copies.h"
#include "result_text.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;
using fixtures::blockText;
using fixtures::Copies;
using fixtures::copiesOf;
using fixtures::errorText;
using fixtures::fileText;

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class HistoryCompanions : public ::testing::Test {
 protected:
  // The history (300 draws) and `backups` backups of 250, 251, ... draws.
  void put(int backups) {
    ASSERT_EQ(errorText(saveHistoryFile(history_, fixtures::historyOfCount(300))), "");
    for (int i = 0; i < backups; ++i) {
      writeText(historyBackupsOf(history_)[static_cast<std::size_t>(i)],
                blockText(fixtures::historyOfCount(250 + i)));
    }
  }
  KnownUserFile known() const { return readHistoryFile(history_).value().known; }
  std::string name(const std::string& suffix) const {
    return history_.filename().string() + suffix;
  }

  fixtures::TempFolder folder_;
  fs::path history_ = folder_.path() / "draws.bin";
};

// A link, a pipe or a folder at a backup's or the staged copy's name is
// named and left exactly as it is: its target is neither written nor moved
// aside, and no change of the history goes ahead until it is gone.
TEST_F(HistoryCompanions, ANameThatIsNotARegularFileStopsEveryChangeAndIsLeftAlone) {
  const fs::path victim = folder_.path() / "victim.txt";
  for (const char* suffix : {".backup.new", ".backup", ".backup.3"}) {
    for (const char* kind : {"link", "pipe", "folder"}) {
      SCOPED_TRACE(std::string(kind) + " at " + suffix);
      for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
        fs::remove_all(entry.path());
      }
      put(2);
      writeText(victim, "the user's");
      const fs::path planted = folder_.path() / name(suffix);
      fs::remove(planted);
      const std::string kindOf = std::string(kind);
      if (kindOf == "link") {
        fs::create_symlink(victim, planted);
      } else if (kindOf == "pipe") {
        ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
      } else {
        fs::create_directory(planted);
      }
      const Copies before = copiesOf(history_);
      const std::string named = "'" + planted.string() + "' is ";

      KnownUserFile onDisk = known();
      const std::string saved =
          errorText(saveHistoryFileKeepingBackup(history_, fixtures::historyOfCount(301), onDisk));
      EXPECT_NE(saved.find(named), std::string::npos) << saved;
      const std::string settled = errorText(clearInterruptedWrites(history_));
      if (std::string(suffix) == ".backup.new") {
        EXPECT_NE(settled.find(named), std::string::npos) << settled;
      }
      const std::string restored = errorText(restoreHistoryBackup(history_));
      EXPECT_NE(restored.find(named), std::string::npos) << restored;

      EXPECT_EQ(copiesOf(history_), before);
      EXPECT_EQ(fileText(victim), "the user's");
      EXPECT_TRUE(fs::exists(fs::symlink_status(planted)));
      EXPECT_EQ(fixtures::namesIn(folder_.path()).size(), before.size() + 2);
    }
  }
}

// With no history file and five backups, a change cut short after staging
// the built-in draws leaves them as the staged copy; the next start removes
// it rather than adding it to the backups, which would retire the oldest
// for a change that never happened.
TEST_F(HistoryCompanions, BuiltInDrawsStagedForAFileNeverMadeAreNotMadeABackup) {
  put(kKeptBackups);
  fs::remove(history_);
  const Copies before = copiesOf(history_);
  writeText(stagedBackupOf(history_), blockText(shippedDrawHistory()));
  ASSERT_EQ(errorText(clearInterruptedWrites(history_)), "");
  EXPECT_EQ(copiesOf(history_), before);
}

// The backup that gives way to a new one is one whose draws another copy
// holds too; only when every copy differs the oldest.
TEST_F(HistoryCompanions, TheBackupThatGivesWayRepeatsAnotherCopy) {
  put(kKeptBackups);
  // The third backup repeats the history.
  writeText(historyBackupsOf(history_)[2], blockText(fixtures::historyOfCount(300)));
  const Copies before = copiesOf(history_);
  KnownUserFile onDisk = known();
  ASSERT_EQ(
      errorText(saveHistoryFileKeepingBackup(history_, fixtures::historyOfCount(310), onDisk)), "");
  const Copies after = copiesOf(history_);
  EXPECT_EQ(after.at(name("")), blockText(fixtures::historyOfCount(310)));
  EXPECT_EQ(after.at(name(".backup")), before.at(name("")));
  EXPECT_EQ(after.at(name(".backup.2")), before.at(name(".backup")));
  EXPECT_EQ(after.at(name(".backup.3")), before.at(name(".backup.2")));
  // The oldest two stay where they were.
  EXPECT_EQ(after.at(name(".backup.4")), before.at(name(".backup.4")));
  EXPECT_EQ(after.at(name(".backup.5")), before.at(name(".backup.5")));
}

// A change to what the file holds already writes nothing.
TEST_F(HistoryCompanions, ASaveOfTheDrawsTheFileHoldsWritesNothing) {
  put(kKeptBackups);
  const Copies before = copiesOf(history_);
  KnownUserFile onDisk = known();
  const Result<HistoryReplaced> saved =
      saveHistoryFileKeepingBackup(history_, fixtures::historyOfCount(300), onDisk);
  ASSERT_TRUE(saved) << saved.error().message();
  EXPECT_TRUE(saved->unchanged);
  EXPECT_EQ(copiesOf(history_), before);
  EXPECT_EQ(fixtures::namesIn(folder_.path()).size(), before.size());
}

// Only the file the run read is replaced: one changed, made or removed by
// another program since is left as it is, and so are the backups.
TEST_F(HistoryCompanions, AFileChangedSinceItWasReadIsNotReplaced) {
  struct Case {
    const char* name;
    void (*change)(const fs::path& history);
    std::string says;
  };
  const Case cases[] = {
      {"other draws",
       [](const fs::path& h) { writeText(h, blockText(fixtures::historyOfCount(320))); },
       "was changed by another program after this one read it"},
      {"the same draws in another file",
       [](const fs::path& h) {
         const fs::path copy = h.string() + ".copy";
         fs::copy_file(h, copy);
         fs::rename(copy, h);
       },
       "was changed by another program after this one read it"},
      {"removed", [](const fs::path& h) { fs::remove(h); },
       "was removed by another program after this one read it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(1);
    KnownUserFile onDisk = known();
    c.change(history_);
    const Copies before = copiesOf(history_);
    EXPECT_EQ(
        errorText(saveHistoryFileKeepingBackup(history_, fixtures::historyOfCount(330), onDisk)),
        "the draws were not saved: '" + history_.string() + "' " + c.says +
            "; nothing was replaced");
    EXPECT_EQ(copiesOf(history_), before);
  }
  // A run that found no file replaces none that appeared since.
  fs::remove(history_);
  KnownUserFile none = known();
  writeText(history_, blockText(fixtures::historyOfCount(320)));
  EXPECT_EQ(errorText(saveHistoryFileKeepingBackup(history_, fixtures::historyOfCount(330), none)),
            "the draws were not saved: '" + history_.string() +
                "' was made by another program after this one found none there; nothing was "
                "replaced");
}

// A restore that found no history file puts the backup's draws in none that
// another program made meanwhile (here just before the restore's rename).
TEST_F(HistoryCompanions, ARestoreThatFoundNoFileReplacesNoneMadeSince) {
  put(1);
  fs::remove(history_);
  bool made = false;
  const sys::FaultHook previous = sys::setFaultHook([&](sys::Call call) {
    if (call == sys::Call::Rename && !made) {
      made = true;
      writeText(history_, blockText(fixtures::historyOfCount(320)));
    }
    return 0;
  });
  const std::string said = errorText(restoreHistoryBackup(history_));
  sys::setFaultHook(previous);
  EXPECT_EQ(said, "'" + history_.string() +
                      "' was made by another program after this one found none there; nothing "
                      "was restored");
  EXPECT_TRUE(fileText(history_) == blockText(fixtures::historyOfCount(320)));
  EXPECT_TRUE(fileText(historyBackupOf(history_)) == blockText(fixtures::historyOfCount(250)));
  EXPECT_EQ(fixtures::namesIn(folder_.path()), (std::set<std::string>{name(""), name(".backup")}));
}

// A failed flush once the backups have moved names the backup the replaced
// draws went to, not the staged name that is gone.
TEST_F(HistoryCompanions, AFailedFlushAfterTheBackupsMovedNamesWhereTheDrawsAre) {
  put(2);
  int calls = 0;
  {
    KnownUserFile onDisk = known();
    fixtures::FaultPlan counting;
    ASSERT_TRUE(saveHistoryFileKeepingBackup(history_, fixtures::historyOfCount(310), onDisk));
    calls = counting.calls();
  }
  // The last flush of the save, counted from its end.
  bool flushFailed = false;
  for (int call = calls; call > 0 && !flushFailed; --call) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
      fs::remove(entry.path());
    }
    put(2);
    KnownUserFile onDisk = known();
    fixtures::FaultPlan lastFlush(call);
    const Result<HistoryReplaced> saved =
        saveHistoryFileKeepingBackup(history_, fixtures::historyOfCount(310), onDisk);
    flushFailed = lastFlush.failedASync();
    if (!flushFailed) continue;
    ASSERT_TRUE(saved && saved->caveat);
    EXPECT_EQ(saved->caveat->message(),
              "the draws were saved, and the draws they replaced moved to '" +
                  historyBackupsOf(history_)[0].string() + "'; '" +
                  historyBackupsOf(history_)[0].string() + "' was written but its folder '" +
                  folder_.path().string() + "' could not be flushed: Input/output error");
  }
  EXPECT_TRUE(flushFailed);
  EXPECT_FALSE(fs::exists(stagedBackupOf(history_)));
}

// The folder a save makes is its owner's only, whatever the umask.
TEST_F(HistoryCompanions, AFolderTheSaveMakesIsTheOwnersOnly) {
  const fs::path inNewFolder = folder_.path() / "data" / "draws.bin";
  const mode_t mask = ::umask(0);
  KnownUserFile none = readHistoryFile(inNewFolder).value().known;
  const Result<HistoryReplaced> saved =
      saveHistoryFileKeepingBackup(inNewFolder, fixtures::historyOfCount(300), none);
  ::umask(mask);
  ASSERT_TRUE(saved) << saved.error().message();
  struct stat info {};
  ASSERT_EQ(::stat(inNewFolder.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
}

}  // namespace
}  // namespace mirrabel
