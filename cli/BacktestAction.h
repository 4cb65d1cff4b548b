#pragma once

#include "app/CommandLine.h"
#include "app/RunOutcome.h"
#include "base/Result.h"

namespace mirrabel {

// --backtest: reads the draws as the exports do, checks the span (209 or
// later, up to the newest draw), prints the report and writes --csv FILE
// ("-" prints the CSV in place of the report). A bad span, an unusable
// history file or a --csv FILE that would land on the history file, its lock
// or a backup is the error; a CSV that cannot be written is said on
// standard error and makes the run PartlyFailed, the report still printed.
Result<RunOutcome> runBacktestAction(const Options& options);

}  // namespace mirrabel
