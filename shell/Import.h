#pragma once

#include "base/Result.h"
#include "shell/CommandLine.h"

namespace mirrabel {

// The exit code of a change to the history file that another instance's
// lock stopped: nothing was written.
inline constexpr int kExitLockedOut = 1;

// Whether `action` changes the history file itself: --import-csv and
// --restore-backup.
bool changesHistoryFile(Options::Action action);

// --import-csv FILE [--append] and --restore-backup, under the one-instance
// lock: while another instance works on the history file one line on
// standard error says so and the result is kExitLockedOut. A refused import
// file gives every refused line on standard error as "FILE:LINE: problem"
// and an error; nothing is written then. On success one line on standard
// output says what was stored, and the result is 0; it is 1 when a restore
// put the backup back but could not keep the draws it replaced as the new
// backup (said on standard error).
Result<int> runHistoryChange(const Options& options);

}  // namespace mirrabel
