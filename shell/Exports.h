#pragma once

#include "base/Result.h"
#include "shell/CommandLine.h"

namespace mirrabel {

// --export-csv FILE and --export-analyses DIR: load the stored draws the way
// start-up does (the history file, else the built-in draws; a problem with
// the file is said on standard error), then write every file atomically. The
// analyses' folder is made when missing.
Result<void> runExportCsv(const Options& options);
Result<void> runExportAnalyses(const Options& options);

}  // namespace mirrabel
