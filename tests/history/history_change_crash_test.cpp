// A save that keeps a backup, and a restore (by swap and by copies), killed
// at a random moment: whatever moment, the copies on disk hold every history
// they held before, and the next start settles them into the state before
// the change or the state after it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/SystemCalls.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"
#include "history/HistoryRestore.h"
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

// Kills per kind of change. The suite runs four kinds, so a full run forks 600 children to kill
// and four more to time.
constexpr int kKills = 150;

// Save puts 420 draws in place of the file's 300. SaveWithoutAFile does so with only backups on
// disk. RestoreByCopies is the same restore as Restore, with the name swap made to fail.
enum class Change { Save, SaveWithoutAFile, Restore, RestoreByCopies };

// The history and five backups, no two alike; no history file for a save
// without one.
Copies startingCopies(const fs::path& historyFile, Change change) {
  Copies copies;
  if (change != Change::SaveWithoutAFile) {
    copies[historyFile.filename().string()] = blockText(fixtures::historyOfCount(300));
  }
  const std::vector<fs::path> backups = historyBackupsOf(historyFile);
  // Backups get 250, 251 and so on up to 254 draws. The checks compare bytes, so two equal copies
  // would hide the loss of one of them.
  for (std::size_t i = 0; i < backups.size(); ++i) {
    copies[backups[i].filename().string()] =
        blockText(fixtures::historyOfCount(250 + static_cast<int>(i)));
  }
  return copies;
}

// Empties the folder first, so that no staged or temporary file of a killed round reaches the
// next. Each stream closes at the end of its statement, so the bytes are in the file before the
// next fork.
void putCopies(const fs::path& historyFile, const Copies& copies) {
  for (const fs::directory_entry& entry : fs::directory_iterator(historyFile.parent_path())) {
    fs::remove(entry.path());
  }
  for (const auto& [name, bytes] : copies) {
    std::ofstream(historyFile.parent_path() / name, std::ios::binary) << bytes;
  }
}

// Works out, without touching the disk, what a finished change must leave. The test compares both
// an undisturbed run and the settled copies with it.
Copies changedCopies(const fs::path& historyFile, const Copies& before, Change change) {
  const std::string name = historyFile.filename().string();
  const std::vector<fs::path> backups = historyBackupsOf(historyFile);
  Copies after = before;
  if (change == Change::Restore || change == Change::RestoreByCopies) {
    // A restore trades the history and the newest backup, so it loses nothing and a second restore
    // would undo it.
    std::swap(after[name], after[backups[0].filename().string()]);
    return after;
  }
  after[name] = blockText(fixtures::historyOfCount(420));
  // Each backup moves one place older: the fifth takes the fourth's 253 draws, and the 254 it held
  // are the one copy that drops out.
  for (std::size_t i = backups.size() - 1; i > 0; --i) {
    after[backups[i].filename().string()] = before.at(backups[i - 1].filename().string());
  }
  // Without a file the built-in draws stood for it.
  after[backups[0].filename().string()] =
      change == Change::Save ? before.at(name) : blockText(shippedDrawHistory());
  return after;
}

// Runs only in a forked child. A failed change leaves through _exit(1), which the parent can tell
// from a kill, and _exit skips the exit handlers and buffered output copied from the parent.
void makeChange(const fs::path& historyFile, Change change) {
  if (change == Change::Save || change == Change::SaveWithoutAFile) {
    const Result<HistoryFileContents> read = readHistoryFile(historyFile);
    if (!read) ::_exit(1);
    KnownUserFile known = read->known;
    if (!saveHistoryFileKeepingBackup(historyFile, fixtures::historyOfCount(420), known)) {
      ::_exit(1);
    }
    return;
  }
  // The hook is set in the child's memory only, so the parent settles the copies later without it.
  // A return of 0 lets every other call go ahead.
  if (change == Change::RestoreByCopies) {
    // As on a file system that cannot swap two names.
    [[maybe_unused]] const sys::FaultHook none =
        sys::setFaultHook([](sys::Call call) { return call == sys::Call::Exchange ? EINVAL : 0; });
  }
  if (!restoreHistoryBackup(historyFile)) ::_exit(1);
}

class HistoryChangeCrash : public ::testing::TestWithParam<Change> {};

TEST_P(HistoryChangeCrash, AKillAtAnyMomentLosesNoCopy) {
  fixtures::TempFolder folder;
  const fs::path historyFile = folder.path() / "draw_history.bin";
  const Copies before = startingCopies(historyFile, GetParam());
  const Copies after = changedCopies(historyFile, before, GetParam());
  // The last name in the list is the oldest backup, the only copy a completed save may drop.
  const std::string oldest = historyBackupsOf(historyFile).back().filename().string();

  // How long one change takes here, so that the kills fall anywhere in it.
  putCopies(historyFile, before);
  const auto started = std::chrono::steady_clock::now();
  const pid_t timed = ::fork();
  if (timed == 0) {
    makeChange(historyFile, GetParam());
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(timed, &status, 0), timed);
  // A change that fails undisturbed would give a useless time and make the kills prove nothing.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto oneChange = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  ASSERT_EQ(copiesOf(historyFile), after);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // The measured time includes the fork and the wait for the child, so it is longer than the
  // change itself. With 8000 microseconds measured, the waits are spread over 0 to 6000.
  std::uniform_int_distribution<long> wait(0, oneChange.count() * 3 / 4);
  int sawBefore = 0;
  int sawAfter = 0;
  for (int kill = 1; kill <= kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    putCopies(historyFile, before);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      makeChange(historyFile, GetParam());
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
    ::kill(child, SIGKILL);
    // The child must be reaped before the disk is read, since until it is gone it might still be
    // writing. A child that finished early stays unreaped until here, so the kill cannot hit
    // another process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Both a killed child and one that finished with 0 are fine; only a change that reported
    // failure ends the test.
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0);

    const Copies now = copiesOf(historyFile);
    const std::string name = historyFile.filename().string();
    // The oldest backup may be missing only once the 420 draws stand under the history's name. If
    // that name is absent or still holds the old draws, all the copies from before must be there.
    const bool replaced = now.count(name) != 0 && now.at(name) == after.at(name);
    const bool saves = GetParam() == Change::Save || GetParam() == Change::SaveWithoutAFile;
    fixtures::expectNoCopyLost(before, now, saves && replaced ? oldest : std::string());
    // Stands for the next start: it must finish or undo the interrupted change without an error.
    ASSERT_EQ(errorText(clearInterruptedWrites(historyFile)), "");
    const Copies settled = copiesOf(historyFile);
    ASSERT_TRUE(settled == before || settled == after) << "the copies are neither as before "
                                                          "nor as after the change";
    ++(settled == before ? sawBefore : sawAfter);
    // No temporary or staged file is left: only the history and its backups.
    EXPECT_EQ(fixtures::namesIn(folder.path()).size(), settled.size());
  }
  // The tallies are printed and not checked, because how the kills fall depends on the machine.
  // They show whether both outcomes were reached.
  std::printf("%d kills: %d left the copies as before, %d as after\n", kKills, sawBefore, sawAfter);
}

INSTANTIATE_TEST_SUITE_P(, HistoryChangeCrash,
                         ::testing::Values(Change::Save, Change::SaveWithoutAFile, Change::Restore,
                                           Change::RestoreByCopies),
                         [](const ::testing::TestParamInfo<Change>& tested) {
                           // These become the last part of each test's name, so they must differ
                           // from one another and hold no spaces or dashes.
                           switch (tested.param) {
                             case Change::Save:
                               return std::string("SaveOverFiveBackups");
                             case Change::SaveWithoutAFile:
                               return std::string("SaveWithoutAFileOverFiveBackups");
                             case Change::Restore:
                               return std::string("Restore");
                             case Change::RestoreByCopies:
                               return std::string("RestoreByCopies");
                           }
                           return std::string();
                         });

}  // namespace
}  // namespace mirrabel
