#pragma once

#include <filesystem>

#include "base/AtomicFile.h"
#include "base/Result.h"

namespace mirrabel {

// What keeps an output (a script's shot, ops or state file, an export) off
// the history file, its lock, its backups, the staged backup, its ticket book
// and the book's backup, and their temporary files: a place in the history's folder (told by device
// and inode, so that links, "..", another spelling or a bind mount of the folder all count) under
// one of their names, or a name that is a second name of one of them. The writer asks it about the
// place it resolved once and then writes to, so that no race between the check and the write can
// put the output there.
OutputGuard protectedFilesGuard(const std::filesystem::path& output,
                                const std::filesystem::path& historyFile);

// The same check made before anything is written, as the writer will make
// it: the error for an output that would land on one of those files.
Result<void> refuseProtectedOutput(const std::filesystem::path& output,
                                   const std::filesystem::path& historyFile);

}  // namespace mirrabel
