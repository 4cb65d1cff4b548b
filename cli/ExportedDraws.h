#pragma once

#include "app/CommandLine.h"
#include "base/Result.h"
#include "history/DrawHistory.h"

namespace mirrabel {

// The draws an export writes: those of the history file (--data FILE, or
// the per-user file), or the built-in draws while no per-user file exists
// yet. A history file that cannot be used (missing when named, unreadable,
// a folder, broken) is an error: an export of other draws than the ones
// asked for would mislead. The file is only read, never renamed or moved.
// With --as-of N they are the first N draws, as a history file of only those
// would hold them; an N beyond the newest draw is an error.
Result<DrawHistory> exportedDraws(const Options& options);

}  // namespace mirrabel
