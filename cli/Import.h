#pragma once

#include "app/CommandLine.h"
#include "app/RunOutcome.h"
#include "base/Result.h"

namespace mirrabel {

// --import-csv FILE [--append] and --restore-backup, under the one-instance
// lock: while another instance works on the history file one line on
// standard error says so and nothing is written (PartlyFailed). A refused
// import file gives every refused line on standard error as
// "FILE:LINE: problem" and an error; nothing is written then. On success one
// line on standard output says what was stored (Done); a restore that put
// the backup back but could not keep the draws it replaced as the new
// backup says so on standard error (PartlyFailed).
Result<RunOutcome> runHistoryChange(const Options& options);

}  // namespace mirrabel
