/*
 * Replaces the history file while keeping what it held, in a chain of numbered backups beside it.
 * A save writes the new block under a temporary name, puts the old draws under the staged name,
 * renames the new block over the file, flushes the folder, and then shifts the backups to take the
 * staged draws in. The staged file is the only record of a change in progress: finding one means
 * the last change did not finish. Settling therefore compares bytes on disk to tell how far that
 * change came, and both a save and the clean-up run it.
 */
#include "history/HistoryBackup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"
#include "history/HistoryFile.h"
#include "history/StagedCopy.h"

namespace mirrabel {

namespace {

namespace fs = std::filesystem;

// The link is resolved first, so the backups share a folder with the real file and a rename
// between them stays within it.
fs::path besideTarget(const fs::path& historyFile, const std::string& suffix) {
  const fs::path target = linkTarget(historyFile);
  return target.parent_path() / nameWithSuffix(target.filename().string(), suffix);
}

// Looks at the name itself, not where a link leads, so a dangling link counts as present. So does
// a name that cannot be examined: only ENOENT makes a place free.
bool isMissing(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// The staged draws become the newest backup: the backups older than the
// first free place each move one on (into the oldest's place when none is
// free, which retires the oldest), then the staged file takes the first.
Result<void> moveStagedIn(const fs::path& historyFile) {
  const std::vector<fs::path> backups = historyBackupsOf(historyFile);
  // Stands when no place is free: index 4 of 5, so the oldest is overwritten.
  std::size_t free = backups.size() - 1;
  for (std::size_t i = 0; i < backups.size(); ++i) {
    if (isMissing(backups[i])) {
      free = i;
      break;
    }
  }
  // Runs from the free place down, so each rename lands on a name just vacated; upwards it would
  // overwrite backups not yet moved. With places 0 and 1 taken, free is 2: 1 goes to 2, 0 goes to
  // 1, and place 0 is open. A kill midway leaves a gap, which the next run finds as its free
  // place, so no further backup is retired.
  for (std::size_t i = free; i > 0; --i) {
    if (sys::rename(backups[i - 1].c_str(), backups[i].c_str()) != 0) {
      return systemError("cannot move " + quotedName(backups[i - 1].string()) + " on to " +
                             quotedName(backups[i].string()),
                         errno);
    }
  }
  const fs::path staged = stagedBackupOf(historyFile);
  if (sys::rename(staged.c_str(), backups.front().c_str()) != 0) {
    return systemError("cannot move " + quotedName(staged.string()) + " to " +
                           quotedName(backups.front().string()),
                       errno);
  }
  return flushFolderOf(backups.front());
}

// Whether `path` holds a valid block of exactly `bytes`.
bool holdsBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // A failed read counts as no, so a staged file is not removed on the strength of a copy that
  // could not be read.
  const Result<HistoryFileContents> read = readHistoryFile(path);
  return read && read->kind == HistoryFileContents::Kind::Valid && read->bytes == bytes;
}

}  // namespace

std::vector<fs::path> historyBackupsOf(const fs::path& historyFile) {
  std::vector<fs::path> backups;
  for (int n = 1; n <= kKeptBackups; ++n) {
    backups.push_back(
        besideTarget(historyFile, n == 1 ? ".backup" : ".backup." + std::to_string(n)));
  }
  return backups;
}

fs::path historyBackupOf(const fs::path& historyFile) {
  return historyBackupsOf(historyFile).front();
}

fs::path stagedBackupOf(const fs::path& historyFile) {
  return besideTarget(historyFile, ".backup.new");
}

Result<HistoryReplaced> saveHistoryFileKeepingBackup(const fs::path& path,
                                                     const DrawHistory& history,
                                                     const DrawHistory& previous) {
  if (Result<void> checked = checkInvariants(history); !checked) {
    return Error("the draws were not saved: " + checked.error().message());
  }
  // Renaming onto the link's own name would replace the link and leave the file it leads to
  // unchanged.
  const fs::path target = linkTarget(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    return Error("the draws were not saved: cannot create folder " + quotedName(folder.string()) +
                 ": " + error.message());
  }
  // There is one staged name, so draws left there by an earlier change must find their place
  // before this change uses it.
  if (Result<void> settled = settleInterruptedChange(path); !settled) {
    return Error("the draws were not saved: " + settled.error().message());
  }
  const Result<HistoryFileContents> current = readHistoryFile(target);
  if (!current) return Error(current.error().message() + "; it was not replaced");
  if (current->kind == HistoryFileContents::Kind::Broken) {
    return Error(quotedName(target.string()) + " holds no valid draw history (" + current->problem +
                 "); it was not replaced");
  }

  const Result<fs::path> temporary =
      writeTemporaryBeside(target, serializeDrawHistory(history), FileAccess::Private);
  if (!temporary) return Error("the draws were not saved: " + temporary.error().message());
  const fs::path staged = stagedBackupOf(path);
  // With no file yet, the built-in draws are staged instead, so a first save also leaves a backup
  // to return to.
  const Result<void> kept = current->kind == HistoryFileContents::Kind::Valid
                                ? stageCopy(target, current->bytes, staged)
                                : stageCopy(std::nullopt, serializeDrawHistory(previous), staged);
  if (!kept) {
    ::unlink(temporary->c_str());
    return Error("the draws were not saved, as the draws they replace could not be kept: " +
                 kept.error().message());
  }
  if (sys::rename(temporary->c_str(), target.c_str()) != 0) {
    // Taken before the unlinks, which may set errno themselves.
    const int failure = errno;
    ::unlink(temporary->c_str());
    // The staged name is a second name of the unchanged file, or a copy of it.
    ::unlink(staged.c_str());
    return systemError("the draws were not saved: cannot write " + quotedName(target.string()),
                       failure);
  }
  // Until the new name is known to be on disk the backups stay as they are:
  // the staged draws wait for the next start to settle them.
  if (Result<void> flushed = flushFolderOf(target); !flushed) {
    return HistoryReplaced{
        Error(flushed.error().message() + "; the draws it replaced are kept as " +
              quotedName(staged.string()) + " until the next start puts them with the backups")};
  }
  // The file already holds the new draws here, so a failure is a caveat on a successful save and
  // not an error.
  if (Result<void> moved = moveStagedIn(path); !moved) {
    return HistoryReplaced{Error("the draws were saved, but the draws they replaced are kept as " +
                                 quotedName(staged.string()) + " (" + moved.error().message() +
                                 ")")};
  }
  return HistoryReplaced{};
}

Result<void> settleInterruptedChange(const fs::path& historyFile) {
  const fs::path staged = stagedBackupOf(historyFile);
  if (isMissing(staged)) return {};
  const Result<HistoryFileContents> stagedDraws = readHistoryFile(staged);
  if (!stagedDraws) return stagedDraws.error();
  if (stagedDraws->kind != HistoryFileContents::Kind::Valid) {
    // Nothing the program stages is broken: keep the bytes, out of the way.
    const Result<fs::path> aside = keepBrokenFileAside(staged, std::chrono::system_clock::now());
    if (!aside) {
      return Error(quotedName(staged.string()) + " holds no valid draw history and could not be " +
                   "kept aside (" + aside.error().message() + ")");
    }
    return {};
  }
  const std::vector<std::uint8_t>& bytes = stagedDraws->bytes;
  const fs::path target = linkTarget(historyFile);
  const std::vector<fs::path> backups = historyBackupsOf(historyFile);
  // A kill after staging but before the rename leaves the file with the very bytes that were
  // staged. The staged name is then surplus, and moving it in would spend a backup place on a
  // duplicate.
  bool copyElsewhere = holdsBytes(target, bytes);
  for (const fs::path& backup : backups) copyElsewhere = copyElsewhere || holdsBytes(backup, bytes);
  if (copyElsewhere) {
    if (::unlink(staged.c_str()) != 0) {
      return systemError("cannot remove " + quotedName(staged.string()), errno);
    }
    return {};
  }
  // A restore that had put the backup in place keeps the draws it replaced
  // where that backup was.
  const Result<HistoryFileContents> newest = readHistoryFile(backups.front());
  // Say the file held A and the newest backup B: after the restore the file holds B and A is
  // staged. A may overwrite the backup, since B lives on in the file; shifting the chain instead
  // would keep B twice and could retire the oldest.
  if (newest && newest->kind == HistoryFileContents::Kind::Valid &&
      holdsBytes(target, newest->bytes)) {
    if (sys::rename(staged.c_str(), backups.front().c_str()) != 0) {
      return systemError("cannot move " + quotedName(staged.string()) + " to " +
                             quotedName(backups.front().string()),
                         errno);
    }
    return flushFolderOf(backups.front());
  }
  // The staged draws exist under no other name, so the file was already replaced and only the
  // shift of the backups remains.
  return moveStagedIn(historyFile);
}

Result<void> clearInterruptedWrites(const fs::path& historyFile) {
  std::vector<fs::path> written = historyBackupsOf(historyFile);
  written.push_back(historyFile);
  written.push_back(stagedBackupOf(historyFile));
  std::optional<Error> failed;
  if (Result<void> cleared = removeInterruptedWrites(written); !cleared) failed = cleared.error();
  // Settling runs even when the removal failed, and the first of the two errors is the one
  // reported.
  if (Result<void> settled = settleInterruptedChange(historyFile); !settled && !failed) {
    failed = settled.error();
  }
  if (failed) return *failed;
  return {};
}

}  // namespace mirrabel
