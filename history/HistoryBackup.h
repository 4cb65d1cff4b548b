#pragma once

#include <filesystem>

#include "base/Result.h"
#include "history/DrawHistory.h"

namespace mirrabel {

// "<name>.backup" beside the history file: the draws in use before its last
// change, so that one bad import or correction can be undone.
std::filesystem::path historyBackupOf(const std::filesystem::path& historyFile);

// Keeps `previous`, the draws in use until now (the file's, or the built-in
// draws when there is no file), as the backup, then saves `history` to `path`
// as saveHistoryFile does. Both are written atomically and readable by their
// owner only; when the backup cannot be written nothing is saved.
Result<void> saveHistoryFileKeepingBackup(const std::filesystem::path& path,
                                          const DrawHistory& history, const DrawHistory& previous);

}  // namespace mirrabel
