/*
 * Puts the backup's draws in place of the history file's and keeps the replaced ones as the next
 * backup. restoreHistoryBackup reads both files first, then takes one of three paths: a swap of
 * the two names, restoreByCopies where no swap exists, or restoreWithoutFile when the history file
 * is missing or was just moved aside. Until the history file is replaced, a failure is returned as
 * an error; after that the restore stands, and a failure becomes the caveat of the result.
 */
#include "history/HistoryRestore.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "base/AtomicFile.h"
#include "base/FileNames.h"
#include "base/Quoted.h"
#include "base/SystemCalls.h"
#include "base/SystemError.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"
#include "history/StagedCopy.h"

namespace mirrabel {

namespace {

namespace fs = std::filesystem;

// The errors of a file system that cannot swap two names.
bool swapUnsupported(int error) {
  // ENOTSUP and EOPNOTSUPP are one value on Linux but may differ on other systems, so both are
  // tested.
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// `bytes` made the whole of `target` through a flushed temporary file: the
// error when the file is unchanged, else what the folder's flush said.
Result<std::optional<Error>> placeFile(const fs::path& target,
                                       const std::vector<std::uint8_t>& bytes) {
  // The temporary file lies beside the target because rename replaces a file in one step only
  // within one file system.
  const Result<fs::path> temporary = writeTemporaryBeside(target, bytes, FileAccess::Private);
  if (!temporary) return temporary.error();
  if (sys::rename(temporary->c_str(), target.c_str()) != 0) {
    // The unlink below may overwrite errno, so the reason for the failed rename is saved first.
    const int failure = errno;
    ::unlink(temporary->c_str());
    return systemError("cannot write " + quotedName(target.string()), failure);
  }
  // Past the rename the old content is gone, so a failed flush travels inside a success; as an
  // error it would make the callers report that nothing was restored.
  if (Result<void> flushed = flushFolderOf(target); !flushed) {
    return std::optional<Error>(flushed.error());
  }
  return std::optional<Error>();
}

Error notRestored(const Error& why) {
  return Error(why.message() + "; nothing was restored");
}

// No history file: the backup's bytes become one, and the built-in draws
// the backup's place. The backup keeps its bytes until then.
Result<HistoryRestored> restoreWithoutFile(const fs::path& target, const fs::path& backup,
                                           const HistoryFileContents& kept) {
  const Result<std::optional<Error>> placed = placeFile(target, kept.bytes);
  if (!placed) return notRestored(placed.error());
  HistoryRestored restored{kept.history, *placed, std::nullopt};
  // The history file already holds the backup's draws here, so a failed write does not undo the
  // restore. A caveat from placeFile is kept in preference to this one.
  if (Result<void> swapped = writeFileAtomically(backup, serializeDrawHistory(shippedDrawHistory()),
                                                 FileAccess::Private);
      !swapped && !restored.caveat) {
    restored.caveat = Error("the built-in draws it replaced were not kept as the backup: " +
                            swapped.error().message());
  }
  return restored;
}

// Where names cannot be swapped: the replaced draws under the staged name
// first, then the backup's bytes as the history file, then the staged draws
// as the backup. An interrupted run is finished by settleInterruptedChange.
Result<HistoryRestored> restoreByCopies(const fs::path& historyFile, const fs::path& target,
                                        const fs::path& backup, const HistoryFileContents& current,
                                        const HistoryFileContents& kept) {
  const fs::path staged = stagedBackupOf(historyFile);
  if (Result<void> copied = stageCopy(target, current.bytes, staged); !copied) {
    return notRestored(copied.error());
  }
  const Result<std::optional<Error>> placed = placeFile(target, kept.bytes);
  // The history file is unchanged, so the staged copy of its draws has no use and is removed.
  if (!placed) {
    ::unlink(staged.c_str());
    return notRestored(placed.error());
  }
  const std::string waiting = "; the draws it replaced are kept as " + quotedName(staged.string());
  // Without a flushed folder a power loss could bring the old history file back. The backup must
  // therefore not be overwritten yet, and the replaced draws stay under the staged name.
  if (*placed)
    return HistoryRestored{kept.history, Error((*placed)->message() + waiting), std::nullopt};
  if (sys::rename(staged.c_str(), backup.c_str()) != 0) {
    return HistoryRestored{kept.history,
                           systemError("cannot move " + quotedName(staged.string()) + " to " +
                                           quotedName(backup.string()),
                                       errno),
                           std::nullopt};
  }
  if (Result<void> flushed = flushFolderOf(backup); !flushed) {
    return HistoryRestored{kept.history, flushed.error(), std::nullopt};
  }
  return HistoryRestored{kept.history, std::nullopt, std::nullopt};
}

}  // namespace

Result<HistoryRestored> restoreHistoryBackup(const fs::path& historyFile) {
  // Comes before both reads, so that they see the files after an interrupted change is finished,
  // not halfway through it.
  if (Result<void> settled = settleInterruptedChange(historyFile); !settled) {
    return notRestored(settled.error());
  }
  const fs::path backup = historyBackupOf(historyFile);
  const Result<HistoryFileContents> kept = readHistoryFile(backup);
  if (!kept) return notRestored(kept.error());
  if (kept->kind == HistoryFileContents::Kind::Missing) {
    return Error("there is no backup " + quotedName(backup.string()) + " to restore");
  }
  if (kept->kind == HistoryFileContents::Kind::Broken) {
    return notRestored(Error(quotedName(backup.string()) + " holds no valid draw history (" +
                             kept->problem + ")"));
  }
  // Renaming and swapping act on a symbolic link itself, not on the file behind it, so they are
  // given the path from linkTarget.
  const fs::path target = linkTarget(historyFile);
  const Result<HistoryFileContents> current = readHistoryFile(target);
  if (!current) return notRestored(current.error());
  if (current->kind == HistoryFileContents::Kind::Broken) {
    // Moving the broken file away frees its name, and the rest then runs as if there had been no
    // history file.
    const Result<fs::path> aside = keepBrokenFileAside(target, std::chrono::system_clock::now());
    if (!aside) {
      return notRestored(Error(quotedName(target.string()) + ": " + current->problem +
                               "; it could not be kept aside (" + aside.error().message() + ")"));
    }
    Result<HistoryRestored> restored = restoreWithoutFile(target, backup, *kept);
    if (restored) restored->brokenKeptAs = *aside;
    return restored;
  }
  if (current->kind == HistoryFileContents::Kind::Missing) {
    return restoreWithoutFile(target, backup, *kept);
  }
  // No bytes are copied: each set of draws is under one of the two names at every moment, even if
  // the run stops here.
  if (sys::exchange(target.c_str(), backup.c_str()) != 0) {
    if (!swapUnsupported(errno)) {
      return notRestored(systemError(
          "cannot swap " + quotedName(target.string()) + " and " + quotedName(backup.string()),
          errno));
    }
    return restoreByCopies(historyFile, target, backup, *current, *kept);
  }
  if (Result<void> flushed = flushFolderOf(target); !flushed) {
    return HistoryRestored{kept->history, flushed.error(), std::nullopt};
  }
  return HistoryRestored{kept->history, std::nullopt, std::nullopt};
}

}  // namespace mirrabel
