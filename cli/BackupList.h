#pragma once

#include "app/CommandLine.h"
#include "app/RunOutcome.h"
#include "base/Result.h"

namespace mirrabel {

// --list-backups: one line on standard output for the history file and one
// for each of its backups, newest first: its draws, the newest of them and
// when they were saved. Reads only; needs no lock.
Result<RunOutcome> runListBackups(const Options& options);

}  // namespace mirrabel
