#pragma once

#include <filesystem>

#include "app/RunOutcome.h"
#include "base/Result.h"

namespace mirrabel {

// --restore-backup, under the lock: the newest backup and the history file
// swap places. One line on standard output says what is in use now; a
// restore that could not be made, or not made durable, is said on standard
// error (PartlyFailed). A history file that cannot be read is the error.
Result<RunOutcome> restoreBackup(const std::filesystem::path& historyFile);

// --restore-built-in, under the lock: the built-in draws become the history,
// the draws they replace the newest backup, as an import would keep them.
Result<RunOutcome> restoreBuiltIn(const std::filesystem::path& historyFile);

}  // namespace mirrabel
