#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "base/UserFile.h"
#include "history/DrawHistory.h"
#include "history/HistoryFile.h"

namespace mirrabel {

// How many previous histories are kept beside the history file.
inline constexpr int kKeptBackups = 5;

// The previous histories of a history file named `name`, newest first:
// "<name>.backup", "<name>.backup.2" ... "<name>.backup.5", each name
// shortened alike to fit a file name.
std::vector<std::string> backupNamesOf(std::string_view name);
// "<name>.backup.new": the draws a change replaces, held under a name of
// their own until the backups have moved on to make room for them.
std::string stagedNameOf(std::string_view name);

// The same as paths, in the folder of the file a link leads to.
std::vector<std::filesystem::path> historyBackupsOf(const std::filesystem::path& historyFile);
// The newest of them: what --restore-backup puts back.
std::filesystem::path historyBackupOf(const std::filesystem::path& historyFile);
std::filesystem::path stagedBackupOf(const std::filesystem::path& historyFile);

// Succeeds when every name beside the history file that a change writes
// (the backups and the staged copy) holds a regular file or nothing: a link
// or anything else there is refused by name, never followed, moved or
// removed.
Result<void> checkCompanions(const HistoryPlace& place);

// A change of the history file that went through: the file holds the new
// draws, or held them already (`unchanged`, and nothing was written).
// `caveat` says what did not go as it should on the way (the folder not
// flushed, so that a crash now could undo the change; the backups not
// moved on), nothing when everything did.
struct HistoryReplaced {
  bool unchanged = false;
  std::optional<Error> caveat;
};

// Saves `history` to `path` as saveHistoryFile does, keeping what the file
// held as the newest backup (the built-in draws, when there is no file), but
// only while the file is still what `known` says this run read there: no
// file, or that very file with those bytes; `known` then describes the new
// file. The new block is written and flushed under a temporary name first,
// the old one is given a second name before the new one takes its place, and
// the backups move on only once the new file is durably in place: a failure
// or a kill at any moment loses none of the histories on disk. The backups
// hold distinct copies: the one that gives way is one whose draws another
// copy holds too, and only when there is none the oldest. The error means
// the file was not changed.
Result<HistoryReplaced> saveHistoryFileKeepingBackup(const std::filesystem::path& path,
                                                     const DrawHistory& history,
                                                     KnownUserFile& known);

// Finishes what a change cut short left (a staged backup still there): the
// staged draws go where the change was taking them, or are removed when
// another name holds the same bytes, or when they are the built-in draws
// staged for a change that never made its file. Only the lock's holder may
// call it.
Result<void> settleInterruptedChange(const std::filesystem::path& historyFile);
Result<void> settleInterruptedChangeIn(const HistoryPlace& place);

// Removes what every interrupted write of the history file and its backups
// left (their temporary files), and settles an interrupted change. Only the
// lock's holder may call it.
Result<void> clearInterruptedWrites(const std::filesystem::path& historyFile);
Result<void> clearInterruptedWritesIn(const HistoryPlace& place);

}  // namespace mirrabel
