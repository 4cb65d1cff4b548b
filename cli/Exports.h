#pragma once

#include "app/CommandLine.h"
#include "app/RunOutcome.h"
#include "base/Result.h"

namespace mirrabel {

// --export-csv FILE and --export-analyses DIR. The draws come from
// exportedDraws(): a history file that cannot be used is the error and
// nothing is written. A file that cannot be written is said on standard
// error and makes the run PartlyFailed; nothing half-written is left.
//
// FILE "-" is standard output. The analyses' files are written into a new
// folder beside DIR and moved into DIR (made when missing, the folder that
// holds it must exist) only once every one is whole.
Result<RunOutcome> runExportCsv(const Options& options);
Result<RunOutcome> runExportAnalyses(const Options& options);

// --chance-report writes what chance alone would show, in words, to standard
// output; --chance-report-csv DIR writes its figures into DIR as the
// analyses' export does.
Result<RunOutcome> runChanceReport(const Options& options);
Result<RunOutcome> runChanceReportCsv(const Options& options);

}  // namespace mirrabel
