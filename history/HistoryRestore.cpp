/*
 * Puts the newest backup back as the history file and leaves the draws it replaces in the backup's
 * place. An interrupted change is settled first, then both files are read and checked, and what
 * they hold picks the way: swapping the two names, going through a staged copy where the file
 * system cannot swap, or writing a new file when no valid one is there. Once the history file has
 * its new bytes, a later failure no longer makes the restore fail but comes back as its caveat.
 * The caller must hold the history's lock, as settling requires it.
 */
#include "history/HistoryRestore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "base/AtomicFile.h"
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
  // EINVAL is also what Linux gives when the file system does not know the swap flag, and ENOSYS
  // when the kernel lacks the call. Any other error is a real failure, and restoreHistoryBackup
  // does not try copies after it.
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// Messages give the full path, although the file calls here use names relative to the open folder.
std::string shownName(const HistoryPlace& place, const std::string& name) {
  return quotedName(place.folder.pathOf(name).string());
}

// What a restore knows is at the name it writes: the file it read, or no
// file, which a file another program put there since must not change.
enum class AtTheName { TheFileRead, NoFile };

// `bytes` made the whole of `name` through a flushed temporary file: the
// error when the file is unchanged, else what the folder's flush said.
Result<std::optional<Error>> placeFile(const HistoryPlace& place, const std::string& name,
                                       const std::vector<std::uint8_t>& bytes, AtTheName found) {
  // The bytes are complete under the temporary name before the rename, so the history's name never
  // shows a half-written file.
  const Result<HeldTemporary> temporary =
      writeTemporaryIn(place.folder, name, bytes, FileAccess::Private, std::nullopt);
  if (!temporary) return temporary.error();
  const int folder = place.folder.fd();
  // With NoFile the rename fails if a file has appeared at the name; with TheFileRead it replaces
  // the file there in one step.
  const int renamed =
      found == AtTheName::NoFile
          ? sys::renameWithoutReplacingAt(folder, temporary->name().c_str(), name.c_str())
          : sys::renameAt(folder, temporary->name().c_str(), folder, name.c_str());
  if (renamed != 0) {
    // Saved first, because unlinkat may change errno.
    const int failure = errno;
    ::unlinkat(folder, temporary->name().c_str(), 0);
    if (failure == EEXIST && found == AtTheName::NoFile) {
      return Error(shownName(place, name) +
                   " was made by another program after this one found none there");
    }
    return systemError("cannot write " + shownName(place, name), failure);
  }
  // The rename has gone through by now, so this failure is returned inside a successful result.
  // Returned as a bare error it would tell callers that the file is unchanged.
  if (Result<void> flushed = flushFolderOf(place.folder, name); !flushed) {
    return std::optional<Error>(flushed.error());
  }
  return std::optional<Error>();
}

// For failures that leave the backup's draws not put back; a failure after that must use the
// caveat instead.
Error notRestored(const Error& why) {
  return Error(why.message() + "; nothing was restored");
}

// No history file: the backup's bytes become one, and the built-in draws
// the backup's place. The backup keeps its bytes until then.
Result<HistoryRestored> restoreWithoutFile(const HistoryPlace& place, const std::string& backup,
                                           const HistoryFileContents& kept) {
  const Result<std::optional<Error>> placed =
      placeFile(place, place.name, kept.bytes, AtTheName::NoFile);
  // The backup has not been touched yet, so the restore can be tried again.
  if (!placed) return notRestored(placed.error());
  HistoryRestored restored{kept.history, *placed, std::nullopt};
  // From here the history file holds the backup's draws, so the backup may be overwritten. A
  // second restore then swaps the two and brings the built-in draws back.
  if (Result<void> swapped = writeFileIn(
          place.folder, backup, serializeDrawHistory(shippedDrawHistory()), FileAccess::Private);
      !swapped && !restored.caveat) {
    // Reached only when the folder's flush gave no caveat: there is room for one, and the earlier
    // one stays.
    restored.caveat = Error("the built-in draws it replaced were not kept as the backup: " +
                            swapped.error().message());
  }
  return restored;
}

// Where names cannot be swapped: the replaced draws under the staged name
// first, then the backup's bytes as the history file, then the staged draws
// as the backup. An interrupted run is finished by settleInterruptedChange.
Result<HistoryRestored> restoreByCopies(const HistoryPlace& place, const std::string& backup,
                                        const HistoryFileContents& current,
                                        const HistoryFileContents& kept) {
  // With draws A in the history file and B in the backup, the names go from A, B to A, B with A
  // staged, then B, B with A staged, then B, A. Both sets of draws are on disk at each step.
  const std::string staged = stagedNameOf(place.name);
  if (Result<void> copied = stageCopy(place.folder, place.name, current.bytes, staged); !copied) {
    return notRestored(copied.error());
  }
  const Result<std::optional<Error>> placed =
      placeFile(place, place.name, kept.bytes, AtTheName::TheFileRead);
  // The history file still holds its old draws, so the staged copy is not needed, and left there
  // it would look like an interrupted change.
  if (!placed) {
    ::unlinkat(place.folder.fd(), staged.c_str(), 0);
    return notRestored(placed.error());
  }
  const std::string waiting = "; the draws it replaced are kept as " + shownName(place, staged);
  // Until the folder is flushed a crash could undo the new history file, so the backup keeps its
  // bytes and the old draws stay under the staged name.
  if (*placed)
    return HistoryRestored{kept.history, Error((*placed)->message() + waiting), std::nullopt};
  const int folder = place.folder.fd();
  // This overwrites the backup, whose draws the history file now holds durably.
  if (sys::renameAt(folder, staged.c_str(), folder, backup.c_str()) != 0) {
    return HistoryRestored{
        kept.history,
        systemError("cannot move " + shownName(place, staged) + " to " + shownName(place, backup),
                    errno),
        std::nullopt};
  }
  if (Result<void> flushed = flushFolderOf(place.folder, backup); !flushed) {
    return HistoryRestored{kept.history, flushed.error(), std::nullopt};
  }
  return HistoryRestored{kept.history, std::nullopt, std::nullopt};
}

}  // namespace

Result<HistoryRestored> restoreHistoryBackup(const fs::path& historyFile) {
  bool missing = false;
  const Result<HistoryPlace> place = historyPlaceOf(historyFile, &missing);
  if (!place && missing) {
    return Error("there is no backup " + quotedName(historyBackupOf(historyFile).string()) +
                 " to restore");
  }
  if (!place) return notRestored(place.error());
  // Settling may move staged draws into their place among the backups, so it has to come before
  // the newest backup is read.
  if (Result<void> settled = settleInterruptedChangeIn(*place); !settled) {
    return notRestored(settled.error());
  }
  // The steps below rename and replace these names, so anything but a regular file there must stop
  // the restore first.
  if (Result<void> companions = checkCompanions(*place); !companions) {
    return notRestored(companions.error());
  }
  const std::string backup = backupNamesOf(place->name).front();
  const Result<HistoryFileContents> kept = readHistoryFileIn(place->folder, backup);
  if (!kept) return notRestored(kept.error());
  if (kept->kind == HistoryFileContents::Kind::Missing) {
    return Error("there is no backup " + shownName(*place, backup) + " to restore");
  }
  // The backup is checked before the history file is touched: a broken one stays where it is and
  // replaces nothing.
  if (kept->kind == HistoryFileContents::Kind::Broken) {
    return notRestored(
        Error(brokenFileText(place->folder.pathOf(backup), kept->problem, std::nullopt)));
  }
  const Result<HistoryFileContents> current = readHistoryFileIn(*place);
  if (!current) return notRestored(current.error());
  // Moving the broken file aside frees the name, and the restore goes on as if there had been no
  // file. It is not swapped into the backup's place, where it would be no use to a later restore.
  if (current->kind == HistoryFileContents::Kind::Broken) {
    const Result<fs::path> aside =
        keepBrokenFileAsideIn(*place, place->name, std::chrono::system_clock::now());
    if (!aside) {
      return notRestored(Error(brokenFileText(place->shown(), current->problem, std::nullopt) +
                               "; it could not be kept aside (" + aside.error().message() + ")"));
    }
    Result<HistoryRestored> restored = restoreWithoutFile(*place, backup, *kept);
    if (restored) restored->brokenKeptAs = *aside;
    return restored;
  }
  if (current->kind == HistoryFileContents::Kind::Missing) {
    return restoreWithoutFile(*place, backup, *kept);
  }
  const int folder = place->folder.fd();
  // The swap is a single step that copies no bytes, so neither name is ever without its file, and
  // a second restore undoes the first.
  if (sys::exchangeAt(folder, place->name.c_str(), backup.c_str()) != 0) {
    if (!swapUnsupported(errno)) {
      return notRestored(systemError("cannot swap " + quotedName(place->shown().string()) +
                                         " and " + shownName(*place, backup),
                                     errno));
    }
    return restoreByCopies(*place, backup, *current, *kept);
  }
  // The names are already swapped, so a failed flush is a caveat. The draws returned were read
  // from the backup before the swap and are those the history file holds now.
  if (Result<void> flushed = flushFolderOf(place->folder, place->name); !flushed) {
    return HistoryRestored{kept->history, flushed.error(), std::nullopt};
  }
  return HistoryRestored{kept->history, std::nullopt, std::nullopt};
}

}  // namespace mirrabel
