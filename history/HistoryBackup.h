#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "base/Result.h"
#include "history/DrawHistory.h"

namespace mirrabel {

// How many previous histories are kept beside the history file.
inline constexpr int kKeptBackups = 5;

// The previous histories of a history file, newest first: "<name>.backup",
// "<name>.backup.2" ... "<name>.backup.5", in the folder of the file a link
// leads to, each name shortened alike to fit a file name.
std::vector<std::filesystem::path> historyBackupsOf(const std::filesystem::path& historyFile);
// The newest of them: what --restore-backup puts back.
std::filesystem::path historyBackupOf(const std::filesystem::path& historyFile);
// "<name>.backup.new": the draws a change replaces, held under a name of
// their own until the backups have moved on to make room for them.
std::filesystem::path stagedBackupOf(const std::filesystem::path& historyFile);

// A change of the history file that went through: the file holds the new
// draws. `caveat` says what did not go as it should on the way (the folder
// not flushed, so that a crash now could undo the change; the backups not
// moved on), nothing when everything did.
struct HistoryReplaced {
  std::optional<Error> caveat;
};

// Saves `history` to `path` as saveHistoryFile does, keeping what the file
// held as the newest backup (`previous`, the built-in draws, when there is no
// file yet); the oldest of five backups makes room. The new block is written
// and flushed under a temporary name first, the old one is given a second
// name before the new one takes its place, and the backups move on only once
// the new file is durably in place: a failure or a kill at any moment loses
// none of the histories on disk. The error means the file was not changed.
Result<HistoryReplaced> saveHistoryFileKeepingBackup(const std::filesystem::path& path,
                                                     const DrawHistory& history,
                                                     const DrawHistory& previous);

// Finishes what a change cut short left (a staged backup still there): the
// staged draws go where the change was taking them, or are removed when
// another name holds the same bytes. Only the lock's holder may call it.
Result<void> settleInterruptedChange(const std::filesystem::path& historyFile);

// Removes what every interrupted write of the history file and its backups
// left (their temporary files), and settles an interrupted change. Only the
// lock's holder may call it.
Result<void> clearInterruptedWrites(const std::filesystem::path& historyFile);

}  // namespace mirrabel
