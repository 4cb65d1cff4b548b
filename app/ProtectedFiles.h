#pragma once

#include <filesystem>

#include "base/Result.h"

namespace mirrabel {

// Refuses an output (a script's shot, ops or state file, an export) that
// would land on the history file, its lock, one of its backups, the staged
// backup, its ticket book or the book's backup, whatever path names it:
// through links, "..", another spelling of the folder, or a second name of
// the same file.
Result<void> refuseProtectedOutput(const std::filesystem::path& output,
                                   const std::filesystem::path& historyFile);

}  // namespace mirrabel
